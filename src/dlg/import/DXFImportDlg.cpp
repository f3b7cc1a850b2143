/*
 * Lists the blocks of a DXF drawing with a tick each, plus a page size and a label option.
 * DxfImportChoices holds the rows, their cell texts, the ticks and the resulting choice. Each list
 * item stores its choices_ row number, and the information pane shows InformationText for the
 * current row. The tick-all and clear-all buttons change choices_ and then copy the ticks to the
 * items through SyncTicks. accept copies the items' ticks, the page size and the label box back
 * into choices_ before asking it for the choice. DxfImportDialogChooser runs the dialog modally
 * and turns a rejection into a choice marked cancelled.
 */
#include "dlg/import/DXFImportDlg.h"

#include "dlg/common/NamedWidgets.h"

#include "options/LanguageTable.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dlg {

CDXFImportDlg::CDXFImportDlg(QWidget* parent, const std::vector<DxfBlock>& blocks, const DxfBlock* modelSpace)
    : QDialog(parent), choices_(blocks, modelSpace), list_(new QTreeWidget(this)), width_(new QLineEdit(this)),
      height_(new QLineEdit(this)), information_(new QPlainTextEdit(this)),
      label_(new QCheckBox(TranslateKey(QStringLiteral("Feliratoz")), this))
{
    setObjectName(QStringLiteral("DXFImportDlg"));
    setWindowTitle(QStringLiteral("DXF File Import"));

    auto* fileBox = new QGroupBox(QStringLiteral("File"), this);
    auto* file = new QLineEdit(fileBox); // nothing fills it
    file->setReadOnly(true);
    (new QHBoxLayout(fileBox))->addWidget(file);

    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Column count, titles, alignments and widths all come from kColumns, so a list column and a
    // Cell column share one index.
    list_->setColumnCount(static_cast<int>(std::size(DxfImportChoices::kColumns)));
    QStringList titles;
    for (const auto& c : DxfImportChoices::kColumns)
        titles << QString::fromLatin1(c.title);
    list_->setHeaderLabels(titles);
    int columnsWidth = 0;
    for (int column = 0; column < list_->columnCount(); ++column) {
        const auto& c = DxfImportChoices::kColumns[column];
        list_->headerItem()->setTextAlignment(column, c.alignment);
        list_->setColumnWidth(column, c.width);
        columnsWidth += c.width;
    }
    // Widths summing to 400 with a 1-pixel frame give a minimum of 400 + 2 + 4 = 406.
    list_->setMinimumWidth(columnsWidth + 2 * list_->frameWidth() + 4); // every column shown whole
    for (int row = 0; row < choices_.RowCount(); ++row) {
        auto* item = new QTreeWidgetItem(list_);
        for (int column = 0; column < list_->columnCount(); ++column) {
            item->setText(column, choices_.Cell(row, column));
            item->setTextAlignment(column, DxfImportChoices::kColumns[column].alignment | Qt::AlignVCenter);
        }
        // The stored row number ties the item to its choices_ row for InformationText.
        item->setData(0, Qt::UserRole, row);
        // ItemIsUserCheckable together with a set check state shows the tick box in column 0.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, choices_.IsTicked(row) ? Qt::Checked : Qt::Unchecked);
    }
    // The row's tick is in its first column: the current cell stays there
    // wherever the row is clicked, so that Space ticks and clears it.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // NoUpdate moves the current cell without touching the selection. The move fires this
        // handler again, but column 0 then stops it.
        if (current.isValid() && current.column() != 0)
            list_->selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
    });
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // currentItemChanged can pass null when no item is current, hence the check.
        if (current)
            information_->setPlainText(choices_.InformationText(current->data(0, Qt::UserRole).toInt()));
    });

    auto* pageBox = new QGroupBox(QStringLiteral("Page Size"), this);
    auto* pageLayout = new QHBoxLayout(pageBox);
    WidenForNumber(width_);
    WidenForNumber(height_);
    width_->setText(choices_.pageWidth);
    height_->setText(choices_.pageHeight);
    pageLayout->addWidget(width_);
    pageLayout->addWidget(height_);

    auto* infoBox = new QGroupBox(QStringLiteral("Information"), this);
    information_->setReadOnly(true);
    (new QHBoxLayout(infoBox))->addWidget(information_);

    auto* all = new QPushButton(TranslateKey(QStringLiteral("Mind")), this);
    all->setObjectName(QStringLiteral("Button1087"));
    auto* none = new QPushButton(TranslateKey(QStringLiteral("Semmi")), this);
    none->setObjectName(QStringLiteral("Button1088"));
    connect(all, &QPushButton::clicked, this, [this] {
        choices_.TickAll();
        SyncTicks();
    });
    connect(none, &QPushButton::clicked, this, [this] {
        choices_.ClearAll();
        SyncTicks();
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDXFImportDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDXFImportDlg::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(pageBox);
    // Stretch 1 gives the information box the spare height of the side column.
    side->addWidget(infoBox, 1);
    side->addWidget(all);
    side->addWidget(none);
    side->addWidget(label_);
    auto* grid = new QGridLayout(this);
    grid->addWidget(fileBox, 0, 0, 1, 2);
    grid->addWidget(list_, 1, 0);
    grid->addLayout(side, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
    // Column 0 takes the spare width, so the list grows with the dialog while the side column
    // keeps its width.
    grid->setColumnStretch(0, 1);
}

void CDXFImportDlg::SyncTicks()
{
    // Item and choices_ rows share indices because the items were created in row order.
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        list_->topLevelItem(row)->setCheckState(0, choices_.IsTicked(row) ? Qt::Checked : Qt::Unchecked);
}

void CDXFImportDlg::accept()
{
    // Ticks clicked in the list live only in the items until this copy, which brings choices_ in
    // line with what is shown.
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        choices_.SetTicked(row, list_->topLevelItem(row)->checkState(0) == Qt::Checked);
    choices_.pageWidth = width_->text();
    choices_.pageHeight = height_->text();
    choices_.label = label_->isChecked();
    // choice_ is set before QDialog::accept, so Choice holds it once exec returns Accepted.
    choice_ = choices_.Accept();
    QDialog::accept();
}

DxfImportChoice DxfImportDialogChooser::Choose(const DxfBlock* modelSpace, const std::vector<DxfBlock>& blocks)
{
    CDXFImportDlg dialog(parent_, blocks, modelSpace);
    // A rejected dialog yields a default DxfImportChoice with only cancelled set.
    if (dialog.exec() != QDialog::Accepted) {
        DxfImportChoice none;
        none.cancelled = true;
        return none;
    }
    return dialog.Choice();
}

} // namespace dlg
