/*
 * Dialogs over the drawing's formula variables. CVariablePropDlg edits one variable's name,
 * formula and description, and CChangeNameDlg shows an old value beside an editable new one.
 * CVariableDlg lists the rows VariableEdits gives and shows the selected variable's definition. It
 * runs Add, Modify, Delete and Rename through VariableEdits, reopening the sub-dialog with the
 * text as typed while the outcome is Refused, and it rebuilds the list after a change. RefreshList
 * keeps the selection by name across each rebuild.
 */
#include "dlg/variables/VariableDlg.h"
#include "dlg/common/NamedWidgets.h"

#include "dlg/common/DialogButtons.h"
#include "dlg/common/NothingSelected.h"
#include "dlg/variables/VariableEditCtrl.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dlg {

namespace {

constexpr int kTextOk = 132;

// A button with translated text and an object name, made through NamedButton.
QPushButton* Button(QWidget* parent, int textId, const char* name)
{
    return NamedButton(parent, Translate(textId), name);
}

} // namespace

// --- one variable -------------------------------------------------------------

CVariablePropDlg::CVariablePropDlg(QWidget* parent, FormulaTable* table, bool nameEditable)
    : QDialog(parent), name_(new QLineEdit(this)), expression_(new CVariableEditCtrl(table, this)),
      description_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("VariablePropDlg"));
    setWindowTitle(Translate(kTextCaption));
    name_->setObjectName(QStringLiteral("Name"));
    // With nameEditable false, as Modify uses it, the name is shown but cannot be changed.
    name_->setEnabled(nameEditable);
    expression_->setObjectName(QStringLiteral("Expression"));
    expression_->setFixedHeight(expression_->fontMetrics().height() * 3);
    description_->setObjectName(QStringLiteral("Description"));
    auto* form = new QFormLayout;
    form->addRow(Translate(kTextName), name_);
    form->addRow(Translate(kTextExpression), expression_);
    form->addRow(Translate(kTextDescription), description_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(this));
    // Starts 420 pixels wide, at the height the layout asks for.
    resize(420, sizeHint().height());
}

void CVariablePropDlg::SetTexts(const QString& name, const QString& expression, const QString& description)
{
    name_->setText(name);
    expression_->SetText(expression);
    description_->setText(description);
    // The dialog opens in the name, or in the formula when the name cannot
    // change: what is typed at once replaces the text shown there.
    name_->selectAll();
    expression_->selectAll();
}

QString CVariablePropDlg::Name() const
{
    return name_->text();
}

QString CVariablePropDlg::Expression() const
{
    return expression_->Text();
}

QString CVariablePropDlg::Description() const
{
    return description_->text();
}

// --- rename -----------------------------------------------------------------

CChangeNameDlg::CChangeNameDlg(QWidget* parent, const QString& caption, const QString& firstLabel,
                               const QString& secondLabel, const QString& firstValue, const QString& secondValue)
    : QDialog(parent), second_(new QLineEdit(secondValue, this))
{
    setObjectName(QStringLiteral("ChangeNameDlg"));
    setWindowTitle(caption);
    // The first value is read only. Only the second one is returned, through SecondValue.
    auto* first = new QLineEdit(firstValue, this);
    first->setReadOnly(true);
    second_->setObjectName(QStringLiteral("NewName"));
    auto* form = new QFormLayout;
    form->addRow(firstLabel, first);
    form->addRow(secondLabel, second_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(this));
    // The dialog opens in the new name with all of it selected, so typing replaces it.
    second_->selectAll();
    second_->setFocus();
}

QString CChangeNameDlg::SecondValue() const
{
    return second_->text();
}

// --- the list -------------------------------------------------------------------

CVariableDlg::CVariableDlg(QWidget* parent, VariableEdits& edits)
    : QDialog(parent), edits_(edits), list_(new QTreeWidget(this)), definition_(new QLabel(this)),
      all_(new QRadioButton(Translate(kTextAll), this)), used_(new QRadioButton(Translate(kTextUsedFilter), this)),
      checkUsed_(new QCheckBox(Translate(kTextCheckUsed), this))
{
    setObjectName(QStringLiteral("VariableDlg"));
    setWindowTitle(Translate(kTextCaption));
    list_->setObjectName(QStringLiteral("List"));
    list_->setRootIsDecorated(false);
    // One row at a time. SelectedName reads the last selected row, and Select picks rows by their
    // name.
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setHeaderLabels({Translate(kTextColumnName), Translate(kTextColumnValue), Translate(kTextColumnValidity)});
    list_->setColumnWidth(0, 100);
    list_->setColumnWidth(1, 120);
    list_->setColumnWidth(2, 80);
    list_->setMinimumSize(330, 260);
    definition_->setObjectName(QStringLiteral("Definition"));
    definition_->setWordWrap(true);
    definition_->setMinimumHeight(40);
    definition_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    all_->setObjectName(QStringLiteral("All"));
    used_->setObjectName(QStringLiteral("Used"));
    checkUsed_->setObjectName(QStringLiteral("CheckUsed"));
    // All is checked at the start, so the first RefreshList shows every variable.
    all_->setChecked(true);

    auto* add = Button(this, kTextAdd, "Add");
    auto* modify = Button(this, kTextModify, "Modify");
    auto* remove = Button(this, kTextDelete, "Delete");
    auto* rename = Button(this, kTextRename, "Rename");

    auto* listGroup = new QGroupBox(Translate(kTextListGroup), this);
    auto* listLayout = new QVBoxLayout(listGroup);
    listLayout->addWidget(list_);
    auto* filters = new QHBoxLayout;
    filters->addWidget(all_);
    filters->addWidget(used_);
    filters->addWidget(checkUsed_);
    filters->addStretch();
    listLayout->addLayout(filters);
    auto* definitionGroup = new QGroupBox(Translate(kTextDefinitionGroup), this);
    auto* definitionLayout = new QVBoxLayout(definitionGroup);
    definitionLayout->addWidget(definition_);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {add, modify, remove, rename})
        side->addWidget(b);
    side->addStretch();
    // The only closing button, and it just accepts: each change has already gone through edits_
    // when its own button acted.
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    ok->button(QDialogButtonBox::Ok)->setText(Translate(kTextOk));
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    side->addWidget(ok);

    auto* left = new QVBoxLayout;
    left->addWidget(listGroup, 1);
    left->addWidget(definitionGroup);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(side);

    connect(add, &QPushButton::clicked, this, &CVariableDlg::OnAdd);
    connect(modify, &QPushButton::clicked, this, &CVariableDlg::OnModify);
    connect(remove, &QPushButton::clicked, this, &CVariableDlg::OnDelete);
    connect(rename, &QPushButton::clicked, this, &CVariableDlg::OnRename);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OnModify(); });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { ShowDefinition(); });
    // Each filter reacts only when it turns on. Switching between the two raises toggled on both,
    // yet the list is rebuilt once.
    for (QRadioButton* filter : {all_, used_})
        connect(filter, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RefreshList();
        });
    // When Used is on and the box is cleared, it is set again. That raises toggled once more, and
    // the second call does the rebuild, so the list is rebuilt once.
    connect(checkUsed_, &QCheckBox::toggled, this, [this] {
        // The Used filter needs the marks: the box stays set with it.
        if (used_->isChecked() && !checkUsed_->isChecked())
            checkUsed_->setChecked(true);
        else
            RefreshList();
    });
    RefreshList();
}

QString CVariableDlg::SelectedName() const
{
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // The last selected row's name, or an empty string when nothing is selected. Callers treat
    // empty as no selection.
    return selected.isEmpty() ? QString() : selected.back()->text(0);
}

void CVariableDlg::Select(const QString& name)
{
    list_->clearSelection();
    // Selects each row with that name. For a name no longer listed nothing is selected, and
    // ShowDefinition clears the text.
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->text(0) == name) {
            list_->setCurrentItem(list_->topLevelItem(i));
            list_->topLevelItem(i)->setSelected(true);
        }
    ShowDefinition();
}

void CVariableDlg::RefreshList()
{
    // The Used filter needs the marks, so the box is set here as well. Its signals are blocked so
    // that this does not call RefreshList again.
    if (used_->isChecked() && !checkUsed_->isChecked()) {
        const QSignalBlocker block(checkUsed_);
        checkUsed_->setChecked(true);
    }
    // The name is taken before clear(), so the same variable is selected again after the rebuild.
    const QString selected = SelectedName();
    {
        // Blocked so that clearing and refilling do not run ShowDefinition for every row. Select
        // runs it once at the end.
        const QSignalBlocker block(list_);
        list_->clear();
        for (const VariableEdits::Row& row : edits_.Rows(used_->isChecked(), checkUsed_->isChecked())) {
            auto* item = new QTreeWidgetItem(list_, {row.name, row.value, row.validity});
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    Select(selected);
}

QString CVariableDlg::ChosenName() const
{
    const QString name = SelectedName();
    if (name.isEmpty())
        TellNothingSelected();
    return name;
}

void CVariableDlg::ShowDefinition()
{
    const QString name = SelectedName();
    // The definition text depends on whether use is checked; that flag is passed to edits_.
    definition_->setText(name.isEmpty() ? QString() : edits_.Definition(name, checkUsed_->isChecked()));
}

void CVariableDlg::OnAdd()
{
    CVariablePropDlg prop(this, edits_.Table(), true);
    for (;;) {
        if (prop.exec() != QDialog::Accepted)
            return;
        // Any outcome but Refused ends the loop. Refused reopens the same prop object, so the
        // texts stay as typed.
        if (edits_.Add(prop.Name(), prop.Expression(), prop.Description()) != VariableEdits::Outcome::Refused)
            break;
    }
    RefreshList();
    // Selects the row by the name typed. If no row has that name, nothing is selected.
    Select(prop.Name());
}

void CVariableDlg::OnModify()
{
    const QString name = ChosenName();
    // Stops when nothing is selected or when edits_ refuses to modify this variable.
    if (name.isEmpty() || !edits_.ModifiableOrSay(name))
        return;
    // The name cannot be edited here: Modify passes only the formula and description to edits_.
    CVariablePropDlg prop(this, edits_.Table(), false);
    prop.SetTexts(name, edits_.Formula(name), edits_.Description(name));
    // A refused formula (it does not parse, or refers to itself) comes back
    // as typed, as Add's does.
    do {
        if (prop.exec() != QDialog::Accepted)
            return;
    } while (edits_.Modify(name, prop.Expression(), prop.Description()) == VariableEdits::Outcome::Refused);
    RefreshList();
}

void CVariableDlg::OnDelete()
{
    const QString name = ChosenName();
    if (name.isEmpty())
        return;
    // Only a Changed outcome rebuilds the list. Any other outcome leaves it as it is.
    if (edits_.Delete(name) == VariableEdits::Outcome::Changed)
        RefreshList();
}

void CVariableDlg::OnRename()
{
    const QString name = ChosenName();
    if (name.isEmpty())
        return;
    // Renaming to the same name does nothing but show 375 for a protected
    // variable, before the rename dialog.
    if (edits_.Rename(name, name) == VariableEdits::Outcome::Protected)
        return;
    CChangeNameDlg dialog(this, Translate(kTextRenameCaption), Translate(kTextRenameOld), Translate(kTextRenameNew),
                          name, name);
    // A refused name (taken, or one no formula can read) comes back as
    // typed, as Add's does.
    VariableEdits::Outcome outcome = VariableEdits::Outcome::Refused;
    // Starts at Refused so that the dialog is shown at least once.
    while (outcome == VariableEdits::Outcome::Refused) {
        if (dialog.exec() != QDialog::Accepted)
            return;
        outcome = edits_.Rename(name, dialog.SecondValue());
    }
    // Outcomes other than Refused and Changed end without rebuilding the list.
    if (outcome == VariableEdits::Outcome::Changed) {
        RefreshList();
        // Selects the new name so that the renamed variable stays selected after the rebuild.
        Select(dialog.SecondValue());
    }
}

} // namespace dlg
