/*
 * Builds the Copy to Layer and Convert Nodes dialogs over their choice objects. CCopyToLayerDlg
 * fills a single-selection layer list from the choice's rows. On OK it writes the check box and
 * the selected row indices into the choice, and it closes only when the choice's Accept returns
 * true. CConvertNodesDlg passes each click on its two boxes to the choice and then rewrites both
 * boxes from it, so one click can change the other box too.
 */
#include "dlg/layers/LayerChoiceDlgs.h"

#include "dlg/layers/LayerDlg.h"
#include "options/LanguageTable.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dlg {

namespace {

// ok and cancel are language table keys. Because QDialog::accept is virtual, the accepted signal
// reaches an overriding accept such as CCopyToLayerDlg's.
QDialogButtonBox* OkCancel(QDialog* dialog, int ok, int cancel)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(Translate(ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(Translate(cancel));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace

CCopyToLayerDlg::CCopyToLayerDlg(QWidget* parent, CMorvekDoc& doc)
    : QDialog(parent), choice_(doc), list_(new QTreeWidget(this)),
      selectCopies_(new QCheckBox(Translate(CopyToLayerChoice::kTextSelectCopies), this))
{
    using C = CopyToLayerChoice;
    setObjectName(QStringLiteral("CopyToLayerDlg"));
    setWindowTitle(Translate(C::kTextCaption));
    list_->setObjectName(QStringLiteral("List1195"));
    // false gives single selection, so the user can pick at most one target layer.
    SetUpLayerList(list_,
                   {Translate(C::kTextColumnName), Translate(C::kTextColumnVisible), Translate(C::kTextCurrent)},
                   C::kColumnWidths, false);
    for (int i = 0; i < choice_.RowCount(); ++i) {
        const C::Row row = choice_.RowAt(i);
        AddLayerRow(list_, {row.name, row.visible, row.current});
    }
    selectCopies_->setObjectName(QStringLiteral("Check1028"));
    // The box starts from the choice's current value.
    selectCopies_->setChecked(choice_.selectCopies);
    QDialogButtonBox* buttons = OkCancel(this, C::kTextOk, C::kTextCancel);
    // Kept for the OkButton accessor; the button itself belongs to the button box.
    ok_ = buttons->button(QDialogButtonBox::Ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(selectCopies_);
    layout->addWidget(buttons);
}

void CCopyToLayerDlg::accept()
{
    // The box is stored even when Accept refuses and the dialog stays open.
    choice_.selectCopies = selectCopies_->isChecked();
    std::vector<int> rows;
    // Collects the indices of the selected rows in row order, which are also the choice's row
    // indices because the rows were added in RowAt order.
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        if (list_->topLevelItem(i)->isSelected())
            rows.push_back(i);
    }
    // When Accept returns false the dialog stays open, and the user can change the choice and
    // press OK again.
    if (choice_.Accept(rows))
        QDialog::accept();
}

CConvertNodesDlg::CConvertNodesDlg(QWidget* parent)
    : QDialog(parent), toFixed_(new QCheckBox(Translate(ConvertNodesChoice::kTextToFixed), this)),
      secondary_(new QCheckBox(Translate(ConvertNodesChoice::kTextSecondary), this))
{
    setObjectName(QStringLiteral("ConvertNodesDlg"));
    setWindowTitle(Translate(ConvertNodesChoice::kTextCaption));
    toFixed_->setObjectName(QStringLiteral("Check1028"));
    secondary_->setObjectName(QStringLiteral("Check1029"));
    // clicked fires only on user action, not on the setChecked calls in Show, so the write-back
    // cannot loop.
    connect(toFixed_, &QCheckBox::clicked, this, [this](bool on) {
        choice_.SetToFixed(on);
        Show();
    });
    connect(secondary_, &QCheckBox::clicked, this, [this](bool on) {
        choice_.SetSecondary(on);
        Show();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toFixed_);
    layout->addWidget(secondary_);
    layout->addWidget(OkCancel(this, ConvertNodesChoice::kTextOk, ConvertNodesChoice::kTextCancel));
    Show();
}

void CConvertNodesDlg::Show()
{
    // The blockers keep the write-back from emitting toggled or similar signals to any other
    // listener while the boxes are set.
    const QSignalBlocker quietFirst(toFixed_);
    const QSignalBlocker quietSecond(secondary_);
    toFixed_->setChecked(choice_.ToFixed());
    secondary_->setChecked(choice_.Secondary());
}

} // namespace dlg
