/*
 * A dialog that shows line lengths worked out by a LineLengthReport, filtered by layer, by an
 * editable item text, and by a show-all switch. Every filter change runs Recalculate. Recalculate
 * copies the filters into the report, has the report compute, then shows its totals, extents and
 * rows. The report may rewrite the typed item text, and the combo then shows that text, except
 * while the user is still typing.
 */
#include "dlg/measure/LineLengthDlg.h"

#include "options/LanguageTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dlg {

namespace {

// Makes a read-only line edit with the given object name, for the three result fields.
QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

CLineLength::CLineLength(QWidget* parent, const CMorvekDoc& doc, const LinetypeTable& linetypes)
    : QDialog(parent), report_(doc, linetypes), layers_(new QComboBox(this)), ptg_(new QComboBox(this)),
      showAll_(new QCheckBox(Translate(LineLengthReport::kTextShowAll), this)), list_(new QTreeWidget(this)),
      total_(ReadOnlyEdit(this, "Edit1026")), extentsOne_(ReadOnlyEdit(this, "Edit1027")),
      extentsAll_(ReadOnlyEdit(this, "Edit1093"))
{
    setObjectName(QStringLiteral("LineLengthDlg"));
    setWindowTitle(Translate(LineLengthReport::kTextTitle));

    layers_->addItems(report_.LayerItems());
    ptg_->setEditable(true);
    ptg_->addItems(LineLengthReport::PtgItems());

    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setHeaderLabels({Translate(LineLengthReport::kTextColumnName), Translate(LineLengthReport::kTextColumnKind),
                            Translate(LineLengthReport::kTextColumnLength)});
    for (int column = 0; column < 3; ++column)
        list_->setColumnWidth(column, LineLengthReport::kColumnWidth);
    // Fits the three columns plus both frame edges and 4 pixels. For example, with 100-pixel
    // columns and a 1-pixel frame the minimum is 300 + 2 + 4 = 306.
    list_->setMinimumWidth(3 * LineLengthReport::kColumnWidth + 2 * list_->frameWidth() + 4);

    auto* filters = new QFormLayout;
    filters->addRow(Translate(LineLengthReport::kTextLayerLabel), layers_);
    filters->addRow(Translate(LineLengthReport::kTextPtgLabel), ptg_);
    filters->addRow(QString(), showAll_);
    auto* results = new QFormLayout;
    results->addRow(Translate(LineLengthReport::kTextTotalLabel), total_);
    results->addRow(Translate(LineLengthReport::kTextExtentsOne), extentsOne_);
    results->addRow(Translate(LineLengthReport::kTextExtentsAll), extentsAll_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Translate(LineLengthReport::kTextOk));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(list_);
    layout->addLayout(results);
    layout->addWidget(buttons);

    connect(layers_, &QComboBox::currentIndexChanged, this, [this] { Recalculate(); });
    // A chosen item measures at once; typed text too, but the text being
    // typed is left as it stands.
    connect(ptg_, &QComboBox::activated, this, [this] { Recalculate(); });
    // Typing passes false, so the combo's text is not replaced while the user is still typing in
    // it.
    connect(ptg_->lineEdit(), &QLineEdit::textEdited, this, [this] { Recalculate(false); });
    connect(showAll_, &QCheckBox::toggled, this, [this] { Recalculate(); });
    // The first results are worked out before the dialog is shown.
    Recalculate();
}

void CLineLength::Recalculate(bool showPtgChoice)
{
    // An empty layer combo gives index -1, which is raised to 0.
    report_.layer = std::max(layers_->currentIndex(), 0);
    report_.ptgText = ptg_->currentText();
    report_.showAll = showAll_->isChecked();
    report_.Recalculate();

    // When the report has changed the text, the combo shows the report's version, with its signals
    // held back while it is set.
    if (showPtgChoice && report_.ptgText != ptg_->currentText()) {
        const QSignalBlocker quiet(ptg_);
        ptg_->setCurrentIndex(0);
        ptg_->setEditText(report_.ptgText);
    }
    total_->setText(report_.total);
    extentsOne_->setText(report_.extentsOne);
    extentsAll_->setText(report_.extentsAll);
    // The list is rebuilt from scratch each time, and each row keeps its line type in column 0's
    // user data.
    list_->clear();
    for (const LineLengthReport::Row& row : report_.rows) {
        auto* item = new QTreeWidgetItem(list_, QStringList{row.name, row.kind, row.length});
        item->setData(0, Qt::UserRole, row.lineType);
    }
}

} // namespace dlg
