/*
 * Builds the two pages of the selection wizard and the wizard around them. Page one has one row
 * per property: a label, a relation combo for some rows, a value widget and an Add button.
 * AddCriterion reads a row into SelectionCriteria and appends that criterion's last line to the
 * list. The Delete button removes the same index from both, keeping list rows and criteria
 * aligned. On Next, validatePage selects by the criteria in the current section. Page two is a
 * radio group whose ids are actions counted from SelectOnly. The wizard restores page one's
 * controls from kept when it is built and saves them back in done.
 */
#include "dlg/layers/SelectionWizard.h"

#include "dlg/common/NumberFields.h"
#include "document/MorvekDoc.h"
#include "linetype/LinetypeTable.h"
#include "platform/Prompt.h"
#include "section/Section.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>
#include <map>

namespace dlg {

namespace {

using P = CSelectElementDlg;
using SC = SelectionCriteria;

QComboBox* Combo(QWidget* parent, std::initializer_list<QString> items)
{
    auto* box = new QComboBox(parent);
    box->addItems(QStringList(items));
    return box;
}

QComboBox* WordRelation(QWidget* parent)
{
    return Combo(parent, {Translate(SC::kTextRelationIs), Translate(SC::kTextRelationIsNot)});
}

QComboBox* Comparisons(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (const char* symbol : SC::kComparisonSymbols)
        box->addItem(QString::fromLatin1(symbol));
    // The combo's index is the Comparison value, because AddCriterion casts currentIndex straight
    // to SC::Comparison.
    box->setCurrentIndex(static_cast<int>(SC::Comparison::Equal));
    return box;
}

// The item index is the index into choices, and AddType and AddBridgeMode receive it as is.
QComboBox* Choices(QWidget* parent, const SC::Choice* choices, std::size_t count)
{
    auto* box = new QComboBox(parent);
    for (std::size_t i = 0; i < count; ++i)
        box->addItem(Translate(choices[i].text));
    return box;
}

} // namespace

CSelectElementDlg::CSelectElementDlg(CMorvekDoc& doc, const LinetypeTable* linetypes, QWidget* parent)
    : QWizardPage(parent), doc_(doc),
      method_(Combo(this, {Translate(SC::kTextMethodAll), Translate(SC::kTextMethodAny)})),
      bridgeCount_(new QLineEdit(QStringLiteral("0"), this)), ptg_(new QLineEdit(QStringLiteral("0"), this)),
      list_(new QListWidget(this)), delete_(new QPushButton(Translate(kTextDelete), this))
{
    setObjectName(QStringLiteral("SelectElementDlg"));
    setTitle(Translate(kTextCaption));
    setSubTitle(Translate(kTextIntroduction));

    // Selected has no relation combo, and BridgeCount and Ptg have no value combo; those slots
    // stay null and the grid uses the line edits for them.
    relations_[Type] = WordRelation(this);
    values_[Type] = Choices(this, SC::kTypes, std::size(SC::kTypes));
    values_[Selected] = Combo(this, {Translate(SC::kTextChoiceSelected), Translate(SC::kTextChoiceNotSelected)});
    relations_[LineType] = WordRelation(this);
    values_[LineType] = new QComboBox(this);
    // Each name carries its line type number as item data, so Keep and Restore find the type by
    // number rather than by position.
    if (linetypes) {
        std::map<int, QString> names;
        linetypes->ListNames(names, LinetypeKind::Display);
        for (const auto& [number, name] : names)
            values_[LineType]->addItem(name, number);
    }
    // Index -1 means no line type is chosen, so EnableAdd keeps that row's Add button disabled
    // until the user picks one.
    values_[LineType]->setCurrentIndex(-1);
    relations_[BridgeCount] = Comparisons(this);
    relations_[BridgeMode] = WordRelation(this);
    values_[BridgeMode] = Choices(this, SC::kBridgeModes, std::size(SC::kBridgeModes));
    relations_[Ptg] = Comparisons(this);
    MakeIntField(bridgeCount_);
    MakeDoubleField(ptg_);
    bridgeCount_->setObjectName(QStringLiteral("Edit1026"));
    ptg_->setObjectName(QStringLiteral("Edit1027"));

    // The labels must follow the Property order, because entry p labels grid row p + 1.
    static constexpr int kLabels[kPropertyCount] = {kTextTypeLabel,        kTextSelectedLabel,
                                                    kTextLineTypeLabel,    kTextBridgeCountLabel,
                                                    kTextBridgeModeLabel, kTextPtgLabel};
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(Translate(kTextMethodLabel), this), 0, 0);
    grid->addWidget(method_, 0, 1, 1, 2);
    for (int p = 0; p < kPropertyCount; ++p) {
        // Grid row 0 holds the method, so property p goes on row p + 1.
        const int row = p + 1;
        grid->addWidget(new QLabel(Translate(kLabels[p]), this), row, 0);
        if (relations_[p])
            grid->addWidget(relations_[p], row, 1);
        QWidget* value = p == BridgeCount ? static_cast<QWidget*>(bridgeCount_)
                       : p == Ptg         ? static_cast<QWidget*>(ptg_)
                                          : values_[p];
        grid->addWidget(value, row, 2);
        add_[p] = new QPushButton(Translate(kTextAdd), this);
        add_[p]->setAutoDefault(false);
        grid->addWidget(add_[p], row, 3);
        // The return value is not needed here, because AddCriterion itself updates the list and
        // the buttons.
        connect(add_[p], &QPushButton::clicked, this, [this, p] { (void)AddCriterion(static_cast<Property>(p)); });
    }
    grid->setColumnStretch(2, 1);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list_, 1);
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(delete_);
    listButtons->addStretch();
    listRow->addLayout(listButtons);
    delete_->setAutoDefault(false);
    connect(delete_, &QPushButton::clicked, this, [this] {
        const int line = list_->currentRow();
        // A current row can remain after the selection is cleared, so Delete also requires the
        // current item to be selected.
        if (line < 0 || !list_->currentItem() || !list_->currentItem()->isSelected())
            return;
        criteria_.Remove(line);
        // takeItem hands the item over without deleting it, so it is deleted here. This happens at
        // the same index Remove used.
        delete list_->takeItem(line);
        EnableAdd();
        emit completeChanged();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(Translate(kTextCriteriaLabel), this));
    layout->addLayout(listRow);
    // Choosing or losing a line type re-runs EnableAdd, which enables or disables that row's Add
    // button.
    connect(values_[LineType], &QComboBox::currentIndexChanged, this, [this] { EnableAdd(); });
    EnableAdd();
}

bool CSelectElementDlg::AddCriterion(Property p)
{
    // Index 1 of a word relation is "is not". For the comparison rows this value is computed but
    // not used.
    const bool negated = relations_[p] && relations_[p]->currentIndex() == 1;
    const auto comparison = [this, p] {
        // A combo with no current item reports -1, which becomes the first Comparison. Only the
        // BridgeCount and Ptg rows call this, and both have a relation combo.
        return static_cast<SC::Comparison>(std::max(relations_[p]->currentIndex(), 0));
    };
    bool added = false;
    switch (p) {
    case Type: added = criteria_.AddType(negated, values_[Type]->currentIndex()); break;
    // Index 0 is the "selected" choice, so true means elements that are selected.
    case Selected: added = criteria_.AddSelected(values_[Selected]->currentIndex() == 0); break;
    case LineType:
        // Without a chosen line type there is nothing to compare with.
        if (values_[LineType]->currentIndex() >= 0)
            added = criteria_.AddLineType(negated, values_[LineType]->currentData().toInt(),
                                          values_[LineType]->currentText());
        break;
    case BridgeCount: {
        // A field left empty or unfinished is not taken as 0: the user is
        // asked for a number.
        int count = 0;
        // ReadNumber runs only after NumbersOrSay accepts the field, so count stays unread when
        // the user was told instead.
        if (NumbersOrSay({bridgeCount_}) && ReadNumber(bridgeCount_, count))
            added = criteria_.AddBridgeCount(comparison(), count);
        break;
    }
    case BridgeMode: added = criteria_.AddBridgeMode(negated, values_[BridgeMode]->currentIndex()); break;
    case Ptg: {
        double ptg = 0.0;
        if (NumbersOrSay({ptg_}) && ReadNumber(ptg_, ptg))
            added = criteria_.AddPtg(comparison(), ptg);
        break;
    }
    default: break;
    }
    if (added) {
        // The list shows Lines().back(), which is taken as the text of the criterion just added.
        list_->addItem(criteria_.Lines().back());
        emit completeChanged();
    }
    // Runs after each attempt, so the add that reaches the limit disables every Add button.
    EnableAdd();
    return added;
}

bool CSelectElementDlg::isComplete() const
{
    return criteria_.Count() > 0;
}

void CSelectElementDlg::EnableAdd()
{
    // Room is measured against kMaxCriteria; once full, the Delete button's EnableAdd call
    // re-enables the buttons.
    const bool room = criteria_.Count() < SelectionCriteria::kMaxCriteria;
    for (QPushButton* add : add_)
        add->setEnabled(room);
    // Without a chosen line type there is nothing to compare with.
    add_[LineType]->setEnabled(room && values_[LineType]->currentIndex() >= 0);
}

bool CSelectElementDlg::validatePage()
{
    // With no current section the page stays, and nothing is selected.
    Section* section = doc_.GetDrawing().GetCurrentSection();
    if (!section)
        return false;
    // Method index 0 is "all". A negative result means there is no criterion; otherwise it is the
    // count selected.
    const int selected = criteria_.Select(*section, method_->currentIndex() == 0);
    if (selected < 0)
        return false; // no criterion: nothing to select by
    // Emitted before the question, so the view shows the selection even when the user then answers
    // No.
    emit selectionChanged();
    if (selected > 0)
        return true;
    return platform::ask(Translate(SC::kTextNothingSelected), QString(), platform::PromptButtons::YesNo,
                         platform::PromptIcon::Question) == platform::PromptResult::Yes;
}

// The SelectionPageTexts arrays are indexed by Property, so both counts must agree.
static_assert(CSelectElementDlg::kPropertyCount == SelectionPageTexts::kProperties);

void CSelectElementDlg::Restore(const SelectionPageTexts& texts)
{
    // With nothing kept, the constructor's defaults stay.
    if (!texts.kept)
        return;
    method_->setCurrentIndex(texts.method);
    for (int p = 0; p < kPropertyCount; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (relations_[p])
            relations_[p]->setCurrentIndex(texts.relations[i]);
        if (p == LineType)
            values_[p]->setCurrentIndex(values_[p]->findData(texts.values[i]));
        else if (values_[p])
            values_[p]->setCurrentIndex(texts.values[i]);
    }
    bridgeCount_->setText(texts.bridgeCount);
    ptg_->setText(texts.ptg);
}

void CSelectElementDlg::Keep(SelectionPageTexts& texts) const
{
    texts.kept = true;
    texts.method = method_->currentIndex();
    for (int p = 0; p < kPropertyCount; ++p) {
        const auto i = static_cast<std::size_t>(p);
        // -1 marks a row without that combo; Restore skips those rows.
        texts.relations[i] = relations_[p] ? relations_[p]->currentIndex() : -1;
        if (p == LineType)
            texts.values[i] = values_[p]->currentIndex() >= 0 ? values_[p]->currentData().toInt() : -1;
        else
            texts.values[i] = values_[p] ? values_[p]->currentIndex() : -1;
    }
    texts.bridgeCount = bridgeCount_->text();
    texts.ptg = ptg_->text();
}

CActionDlg::CActionDlg(int presetAction, QWidget* parent) : QWizardPage(parent), group_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("ActionDlg"));
    setTitle(Translate(kTextCaption));
    setSubTitle(Translate(kTextIntroduction));
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < kTextActions.count; ++i) {
        // The button id is the action, so radio i stands for SelectOnly + i. kTextNotes has one
        // note per action and a closing note as its last entry.
        const int action = SC::SelectOnly + i;
        auto* radio = new QRadioButton(Translate(kTextActions.At(i)), this);
        group_->addButton(radio, action);
        layout->addWidget(radio);
        auto* note = new QLabel(Translate(kTextNotes.At(i)), this);
        note->setWordWrap(true);
        note->setContentsMargins(24, 0, 0, 6);
        layout->addWidget(note);
    }
    auto* closing = new QLabel(Translate(kTextNotes.At(kTextNotes.count - 1)), this);
    closing->setWordWrap(true);
    layout->addStretch();
    layout->addWidget(closing);
    QAbstractButton* preset = group_->button(presetAction);
    (preset ? preset : group_->button(SC::SelectOnly))->setChecked(true);
}

int CActionDlg::Action() const
{
    // A checkedId not above 0, such as the -1 Qt returns when no button is checked, is reported as
    // SelectOnly.
    return group_->checkedId() > 0 ? group_->checkedId() : static_cast<int>(SC::SelectOnly);
}

QRadioButton* CActionDlg::Radio(int action) const
{
    return qobject_cast<QRadioButton*>(group_->button(action));
}

SelectionWizard::SelectionWizard(QWidget* parent, CMorvekDoc& doc, const LinetypeTable* linetypes, int presetAction,
                                 SelectionPageTexts* kept)
    : QWizard(parent), criteria_(new CSelectElementDlg(doc, linetypes, this)),
      action_(new CActionDlg(presetAction, this)), kept_(kept)
{
    setObjectName(QStringLiteral("SelectionWizard"));
    setWindowTitle(Translate(kTextCaption));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage);
    addPage(criteria_);
    addPage(action_);
    // Restore runs after both pages exist, and it overrides the first page's defaults.
    if (kept_)
        criteria_->Restore(*kept_);
}

void SelectionWizard::done(int result)
{
    // Finish, Cancel or the close box: the next run shows the controls so.
    if (kept_)
        criteria_->Keep(*kept_);
    // Keep runs before the base closes the wizard, while page one's controls still hold the user's
    // values.
    QWizard::done(result);
}

} // namespace dlg
