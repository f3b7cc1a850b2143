/*
 * Runs the print set-up dialog over a PrintSetupFields value read from the options when the dialog
 * is built. Three mode radios carry ids 1 to 3, with the overlap spin box placed under the first,
 * and two centring boxes follow. A mode click goes through fields_.ChooseMode, and ShowEnabling
 * then enables or disables the controls from the flags that call leaves in fields_. OK refuses an
 * empty overlap, copies the overlap and centring widgets into fields_ and stores fields_ into the
 * options. The chosen mode is already in fields_ by then.
 */
#include "dlg/output/PrinterSetupDlg.h"

#include "dlg/common/DialogButtons.h"
#include "dlg/common/OneValue.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace dlg {

namespace {

constexpr int kCaptionPrintSetup = 755;
constexpr int kTextModeGroup = 758;
constexpr int kTextOverlap = 766;
constexpr TextIdRange kTextModes{763, 3}; // 1:1 tiled, drawing fitted, view fitted
constexpr int kTextCenterX = 2702;
constexpr int kTextCenterY = 2703;

// The overlap field: emptied, it stays empty when the focus or Enter leaves
// it, for OK to refuse, instead of showing the last number again unseen.
class OverlapField : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // QSpinBox's own focus-out would interpret the text and put the last valid number back. With
    // empty text, the event goes only to the line edit and to plain QWidget, so the focus display
    // updates while the field stays empty.
    void focusOutEvent(QFocusEvent* event) override
    {
        if (!text().isEmpty())
            return QSpinBox::focusOutEvent(event);
        QCoreApplication::sendEvent(lineEdit(), event);
        QWidget::focusOutEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Letting the spin box handle Enter would likewise restore the old number. Ignoring it
        // keeps the field empty, so accept sees input it cannot take.
        if (text().isEmpty() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
            return event->ignore(); // on to the dialog's OK
        QSpinBox::keyPressEvent(event);
    }
};

} // namespace

CPrinterSetupDlg::CPrinterSetupDlg(COptions& options, QWidget* parent)
    : QDialog(parent), options_(options), fields_(PrintSetupFields::Read(options))
{
    setWindowTitle(Translate(kCaptionPrintSetup));
    auto* group = new QGroupBox(Translate(kTextModeGroup), this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(this);
    // Each mode number is both the button-group id and, minus one, the index into modes_. The
    // overlap row is added right after radio 1, so it sits under the 1:1 mode.
    for (int mode = 1; mode <= 3; ++mode) {
        auto* radio = new QRadioButton(Translate(kTextModes.At(mode - 1)), group);
        modes_[mode - 1] = radio;
        buttons->addButton(radio, mode);
        groupLayout->addWidget(radio);
        if (mode == 1) {
            auto* row = new QHBoxLayout;
            row->addSpacing(20);
            row->addWidget(new QLabel(Translate(kTextOverlap), group));
            overlap_ = new OverlapField(group);
            // The range keeps typed numbers between 0 and kMaxOverlap, so any value() that accept
            // reads lies inside it.
            overlap_->setRange(0, PrintSetupFields::kMaxOverlap);
            overlap_->setValue(fields_.overlap);
            row->addWidget(overlap_);
            row->addStretch();
            groupLayout->addLayout(row);
        }
    }
    // A selectedMode of 0 leaves every radio unchecked; any other value must be 1 to 3 to index
    // modes_.
    if (fields_.selectedMode != 0)
        modes_[fields_.selectedMode - 1]->setChecked(true);

    centerX_ = new QCheckBox(Translate(kTextCenterX), this);
    centerY_ = new QCheckBox(Translate(kTextCenterY), this);
    centerX_->setChecked(fields_.centerX);
    centerY_->setChecked(fields_.centerY);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(centerX_);
    layout->addWidget(centerY_);
    layout->addWidget(OkCancelButtons(this));

    // idClicked passes the id given in addButton, so clicking the second radio calls
    // ChooseMode(2).
    connect(buttons, &QButtonGroup::idClicked, this, [this](int mode) {
        fields_.ChooseMode(mode);
        ShowEnabling();
    });
    // Sets the first enabling from the fields as read, before any click.
    ShowEnabling();
}

void CPrinterSetupDlg::ShowEnabling()
{
    // Refilling a field that is being disabled means an emptied but closed overlap cannot make
    // accept refuse the dialog.
    if (!fields_.overlapEnabled && overlap_->text().isEmpty())
        overlap_->setValue(overlap_->value()); // a closed field shows the number it keeps
    overlap_->setEnabled(fields_.overlapEnabled);
    centerX_->setEnabled(fields_.centerEnabled);
    centerY_->setEnabled(fields_.centerEnabled);
}

void CPrinterSetupDlg::accept()
{
    // An empty enabled overlap fails here: focus goes back to it, a warning is shown and the
    // dialog stays open.
    if (!overlap_->hasAcceptableInput()) {
        overlap_->setFocus();
        platform::warn(Translate(kTextNotANumber));
        return;
    }
    fields_.overlap = overlap_->value();
    fields_.centerX = centerX_->isChecked();
    fields_.centerY = centerY_->isChecked();
    fields_.Store(options_);
    QDialog::accept();
}

} // namespace dlg
