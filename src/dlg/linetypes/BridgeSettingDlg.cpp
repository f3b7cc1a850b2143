/*
 * A dialog for editing a table of bridge rules through a BridgeRuleEditor, which holds the rules
 * and the two default values and makes every decision. SetRuleTable and SetDefaultValues hand the
 * caller's data to the editor and fill the controls. Selecting a row copies that rule into the
 * edit fields. Add reads those fields into a new rule, and Delete removes the selected rule by the
 * id stored on its row. After each change the list is rebuilt from the editor. The default fields
 * write into the editor as they are typed and are read again on OK, where a refused Apply keeps
 * the dialog open.
 */
#include "dlg/linetypes/BridgeSettingDlg.h"

#include "dlg/common/ColumnWidths.h"
#include "dlg/common/NothingSelected.h"
#include "dlg/common/NumberFields.h"
#include "dlg/common/OneValue.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace dlg {
namespace {

// Shows the text as an error prompt with only an OK button, and ignores the answer.
void ShowError(const QString& text)
{
    (void)platform::ask(text, QString(), platform::PromptButtons::Ok, platform::PromptIcon::Error); // Ok only
}

// Makes a line edit that starts at "0" and is set up as a decimal field, for the sizes, the
// lengths and the defaults.
QLineEdit* DoubleField(QWidget* parent)
{
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    MakeDoubleField(edit);
    return edit;
}

} // namespace

CBridgeSettingDlg::CBridgeSettingDlg(QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this)), min_(DoubleField(this)), max_(DoubleField(this)),
      count_(new QLineEdit(QStringLiteral("0"), this)), length_(DoubleField(this)), kind_(new QComboBox(this)),
      perLength_(DoubleField(this)), defaultLength_(DoubleField(this))
{
    setObjectName(QStringLiteral("BridgeSettingDlg"));
    setWindowTitle(QStringLiteral("Bridge Settings"));
    MakeIntField(count_);
    // Each kind item carries its position in kBridgeKindLabels as its data. OnRowSelected finds a
    // rule's kind by that data and ReadFields reads it back, so the label order fixes the kind
    // numbers.
    for (std::size_t kind = 0; kind < kBridgeKindLabels.size(); ++kind)
        kind_->addItem(kBridgeKindLabels[kind].toString(), int(kind));
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList titles;
    for (const BridgeRuleEditor::Column& column : BridgeRuleEditor::kColumns)
        titles << QString::fromLatin1(column.title);
    list_->setHeaderLabels(titles);
    // The array is sized to the column count at compile time, so it always matches kColumns.
    std::array<int, std::size(BridgeRuleEditor::kColumns)> widths{};
    for (int c = 0; c < int(std::size(BridgeRuleEditor::kColumns)); ++c) {
        widths[static_cast<std::size_t>(c)] = BridgeRuleEditor::kColumns[c].width;
        list_->headerItem()->setTextAlignment(c, BridgeRuleEditor::kColumns[c].alignment);
    }
    SetColumnWidths(list_, widths);
    // Wide enough for every column, but never narrower than 470 pixels; at least 220 pixels high.
    list_->setMinimumSize(std::max(470, ColumnsWidth(list_)), 220);

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(min_);
    sizes->addWidget(max_);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Element size:"), sizes);
    fields->addRow(QStringLiteral("Number of bridges:"), count_);
    fields->addRow(QStringLiteral("Length of bridges:"), length_);
    fields->addRow(QStringLiteral("Type:"), kind_);
    auto* add = new QPushButton(QStringLiteral("Add"), this);
    auto* remove = new QPushButton(QStringLiteral("Delete"), this);
    auto* ruleButtons = new QHBoxLayout;
    ruleButtons->addWidget(add);
    ruleButtons->addWidget(remove);
    auto* defaults = new QGroupBox(QStringLiteral("Defaults"), this);
    auto* defaultFields = new QFormLayout(defaults);
    defaultFields->addRow(QStringLiteral("1/length:"), perLength_);
    defaultFields->addRow(QStringLiteral("Length of bridges:"), defaultLength_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(fields);
    layout->addLayout(ruleButtons);
    layout->addWidget(defaults);
    layout->addWidget(buttons);

    connect(add, &QPushButton::clicked, this, &CBridgeSettingDlg::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CBridgeSettingDlg::OnDelete);
    connect(buttons, &QDialogButtonBox::accepted, this, &CBridgeSettingDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CBridgeSettingDlg::reject);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CBridgeSettingDlg::OnRowSelected);
    // Each edit by the user writes straight into the editor's default, through a reference to the
    // editor's member.
    connect(perLength_, &QLineEdit::textEdited, this, [this] { OnDefaultChanged(perLength_, editor_.perLength); });
    connect(defaultLength_, &QLineEdit::textEdited, this,
            [this] { OnDefaultChanged(defaultLength_, editor_.length); });
}

// The editor takes the rule table; the list is then rebuilt to show it.
void CBridgeSettingDlg::SetRuleTable(BridgeRuleSet* rules)
{
    editor_.SetRuleTable(rules);
    FillList();
}

// The fields show the editor's copies of the defaults once it has taken the pointers, not the
// pointed-to values read directly.
void CBridgeSettingDlg::SetDefaultValues(double* perLength, double* length)
{
    editor_.SetDefaultValues(perLength, length);
    perLength_->setText(NumberText(editor_.perLength));
    defaultLength_->setText(NumberText(editor_.length));
}

void CBridgeSettingDlg::FillList()
{
    // filling_ stays set while the list is cleared and refilled, so OnRowSelected ignores any
    // selection changes this causes.
    filling_ = true;
    list_->clear();
    for (const auto& [id, rule] : editor_.Rules()) {
        auto* item = new QTreeWidgetItem(list_);
        for (int c = 0; c < int(std::size(BridgeRuleEditor::kColumns)); ++c) {
            item->setText(c, BridgeRuleEditor::Cell(rule, c));
            item->setTextAlignment(c, BridgeRuleEditor::kColumns[c].alignment);
        }
        // The rule's id goes in column 0's user data, so selection and Delete work by id rather
        // than by row position.
        item->setData(0, Qt::UserRole, id);
    }
    filling_ = false;
}

void CBridgeSettingDlg::OnRowSelected()
{
    // Nothing is copied while the list is refilling, when no row is selected, or when the editor
    // has no rule with that id.
    if (filling_)
        return;
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty())
        return;
    const std::optional<BridgeRuleEditor::Fields> rule = editor_.FieldsOf(selected.first()->data(0, Qt::UserRole).toInt());
    if (!rule)
        return;
    count_->setText(QString::number(rule->count));
    length_->setText(NumberText(rule->bridgeLength));
    min_->setText(NumberText(rule->minLength));
    max_->setText(NumberText(rule->maxLength));
    // If the kind is not among the combo's data, findData gives -1 and the combo shows no kind.
    kind_->setCurrentIndex(kind_->findData(rule->kind));
}

// Reads one default into value. For example, "-2.5" resets the field to "0" and stores 0, while
// "abc" stores 0 but leaves the text as typed.
void CBridgeSettingDlg::OnDefaultChanged(QLineEdit* field, double& value)
{
    double read = 0.0;
    if (!ReadNumber(field, read))
        read = 0.0; // unreadable text counts as 0
    if (read < 0.0) {
        field->setText(QStringLiteral("0"));
        read = 0.0;
    }
    value = read;
}

// Reads the fields in order: minimum, maximum, length, then count. The first field that fails gets
// the focus. Fields read before it have already been written into fields.
bool CBridgeSettingDlg::ReadFields(BridgeRuleEditor::Fields& fields)
{
    const auto refuse = [](QLineEdit* edit) {
        ShowError(Translate(kTextNotANumber));
        edit->setFocus();
        return false;
    };
    const std::pair<QLineEdit*, double*> numbers[] = {
        {min_, &fields.minLength}, {max_, &fields.maxLength}, {length_, &fields.bridgeLength}};
    for (const auto& [edit, value] : numbers)
        if (!ReadNumber(edit, *value))
            return refuse(edit);
    if (!ReadNumber(count_, fields.count))
        return refuse(count_);
    // With no current item the data is invalid, and toInt then gives 0.
    fields.kind = kind_->currentData().toInt();
    return true;
}

void CBridgeSettingDlg::OnAdd()
{
    BridgeRuleEditor::Fields fields;
    if (!ReadFields(fields))
        return;
    // The editor decides whether the rule is valid. When it refuses, the fields and the list stay
    // as they were.
    if (!editor_.Add(fields)) {
        ShowError(QString::fromLatin1(BridgeRuleEditor::kInvalidData));
        return;
    }
    FillList();
}

void CBridgeSettingDlg::OnDelete()
{
    // The list opens with its first row framed as if chosen, but none is
    // selected: Delete says so instead of doing nothing.
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) {
        TellNothingSelected();
        return;
    }
    // Only the first selected row is deleted. The refill that follows leaves nothing selected.
    editor_.Delete(selected.first()->data(0, Qt::UserRole).toInt());
    FillList();
}

void CBridgeSettingDlg::accept()
{
    // Both defaults are read again before applying. This turns unreadable or negative text into 0,
    // even if the user never edited the field.
    OnDefaultChanged(perLength_, editor_.perLength);
    OnDefaultChanged(defaultLength_, editor_.length);
    // When Apply fails, the dialog stays open so the values can be corrected.
    if (!editor_.Apply()) {
        ShowError(QString::fromLatin1(BridgeRuleEditor::kInvalidData));
        return;
    }
    QDialog::accept();
}

} // namespace dlg
