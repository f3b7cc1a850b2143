/*
 * Lays out the Element page's widgets and moves values between them and the shared ElementValues.
 * Begin fills every control from the values and switches between two forms: one element (pointage
 * label, automatic and custom radio buttons) or several (pointage check box, three-state boxes, an
 * automatic check box). Enable then decides what can be edited. Most edits stay in the widgets
 * until ReadFields copies them back, which happens when the page is hidden and before the split
 * button ends the sheet. The line type and the custom bridge list are written to the values as
 * they change.
 */
#include "dlg/properties/ElementPage.h"

#include "display/DisplayList.h"
#include "forms/properties/ElementValues.h"
#include "dlg/properties/GeometryPages.h"
#include "dlg/common/NumberFields.h"
#include "forms/properties/PropertyValues.h"
#include "linetype/LinetypeTable.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <map>

namespace dlg {

namespace {

// Text ids handed to Translate for the page's labels and buttons.
constexpr int kTextLineType = 221;
constexpr int kTextPtg = 222;
constexpr int kTextSelected = 223;
constexpr int kTextAutomatic = 224;
constexpr int kTextRuleTable = 225;
constexpr int kTextCount = 226;
constexpr int kTextBridgeLength = 227;
constexpr int kTextCustom = 228;
constexpr int kTextDistance = 229;
constexpr int kTextLength = 220;
constexpr int kTextDelete = 232;
constexpr int kTextAvoidInstances = 720;
constexpr int kTextBridgeEntry = 479;
constexpr int kTextSplit = 383;
constexpr int kNoDisplayTypes = 4;

// A field still showing the value it was given keeps that value exactly.
double ReadKept(const QLineEdit* edit, double given)
{
    // An untouched field returns the original double instead of re-reading its text, so nothing is
    // lost to the text form. Edited text is read again, and text that is no number reads as zero.
    return edit->text() == NumberText(given) ? given : NumberOrZero(edit);
}

// Leaving the bridge count or length field shows what the page keeps of the
// typed value (the values' rule for it).
template <typename T>
void ShowKeptOnLeaving(QLineEdit* edit, const ElementValues& values, T (ElementValues::*kept)(T) const)
{
    // Text that is no number is left as typed. A number the rule changes is replaced by the kept
    // value; an accepted one stays as typed. The values are captured by reference and must outlive
    // the field.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, &values, kept] {
        T typed{};
        if (!ReadNumber(edit, typed))
            return;
        const T value = (values.*kept)(typed);
        if (value != typed)
            edit->setText(NumberText(value));
    });
}

} // namespace

ElementPage::ElementPage(ElementValues& values, QWidget* parent) : PropertyPage(parent), values_(values)
{
    setObjectName(QStringLiteral("PropElementPage"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    lineType_ = new QComboBox(this);
    grid->addWidget(new QLabel(Translate(kTextLineType), this), row, 0);
    grid->addWidget(lineType_, row++, 1, 1, 2);
    ptgBox_ = new QCheckBox(Translate(kTextPtg), this);
    ptg_ = new QLineEdit(this);
    MakeDoubleField(ptg_);
    // One element: a label; several: a box that says whether it applies.
    ptgLabel_ = new QLabel(Translate(kTextPtg), this);
    // The label and the box share one cell; Begin makes exactly one of them visible.
    grid->addWidget(ptgLabel_, row, 0);
    grid->addWidget(ptgBox_, row, 0);
    grid->addWidget(ptg_, row++, 1);
    selected_ = new QCheckBox(Translate(kTextSelected), this);
    avoid_ = new QCheckBox(Translate(kTextAvoidInstances), this);
    grid->addWidget(selected_, row++, 0, 1, 2);
    grid->addWidget(avoid_, row++, 0, 1, 2);

    auto* bridges = new QGroupBox(this);
    auto* b = new QGridLayout(bridges);
    automatic_ = new QRadioButton(Translate(kTextAutomatic), bridges);
    automaticBox_ = new QCheckBox(Translate(kTextAutomatic), bridges);
    custom_ = new QRadioButton(Translate(kTextCustom), bridges);
    // The button group makes automatic and custom exclude each other.
    auto* modes = new QButtonGroup(this);
    modes->addButton(automatic_);
    modes->addButton(custom_);
    ruleTable_ = new QCheckBox(Translate(kTextRuleTable), bridges);
    count_ = new QLineEdit(bridges);
    MakeIntField(count_);
    length_ = new QLineEdit(bridges);
    MakeDoubleField(length_);
    b->addWidget(automatic_, 0, 0);
    // The automatic radio button and the automatic check box share a cell; Begin shows one of
    // them.
    b->addWidget(automaticBox_, 0, 0);
    b->addWidget(ruleTable_, 1, 0, 1, 2);
    b->addWidget(new QLabel(Translate(kTextCount), bridges), 2, 0);
    b->addWidget(count_, 2, 1);
    b->addWidget(new QLabel(Translate(kTextBridgeLength), bridges), 3, 0);
    b->addWidget(length_, 3, 1);
    b->addWidget(custom_, 0, 2);
    list_ = new QListWidget(bridges);
    b->addWidget(list_, 1, 2, 3, 2);
    distance_ = new QLineEdit(bridges);
    width_ = new QLineEdit(bridges);
    MakeDoubleField(distance_);
    MakeDoubleField(width_);
    b->addWidget(new QLabel(Translate(kTextDistance), bridges), 4, 2);
    b->addWidget(distance_, 4, 3);
    b->addWidget(new QLabel(Translate(kTextLength), bridges), 5, 2);
    b->addWidget(width_, 5, 3);
    add_ = new QPushButton(Translate(kTextAdd), bridges);
    delete_ = new QPushButton(Translate(kTextDelete), bridges);
    // With auto-default off, Enter in a field does not press Add or Delete.
    add_->setAutoDefault(false);
    delete_->setAutoDefault(false);
    b->addWidget(add_, 6, 2);
    b->addWidget(delete_, 6, 3);
    grid->addWidget(bridges, row++, 0, 1, 3);
    split_ = new QPushButton(Translate(kTextSplit), this);
    split_->setAutoDefault(false);
    grid->addWidget(split_, row++, 0);
    grid->setRowStretch(row, 1);

    // The line type goes to the values at once and the preview is told, unlike most fields, which
    // wait for ReadFields.
    connect(lineType_, &QComboBox::currentIndexChanged, this, [this] {
        values_.lineType = lineType_->currentData().toInt();
        PreviewChanged();
    });
    connect(ptgBox_, &QCheckBox::toggled, ptg_, &QWidget::setEnabled);
    connect(automatic_, &QRadioButton::toggled, this, [this] { Enable(); });
    connect(ruleTable_, &QCheckBox::stateChanged, this, [this] { Enable(); });
    // The entry being left is stored before the switch, and then the chosen entry's distance and
    // width are shown. With no entry chosen (current below 0) both fields are emptied.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int i) {
        StoreCurrent();
        double d = 0.0, w = 0.0;
        values_.Select(i, d, w);
        distance_->setText(values_.current >= 0 ? NumberText(d) : QString());
        width_->setText(values_.current >= 0 ? NumberText(w) : QString());
    });
    connect(distance_, &QLineEdit::editingFinished, this, [this] { StoreCurrent(); });
    connect(width_, &QLineEdit::editingFinished, this, [this] { StoreCurrent(); });
    // A negative pointage is replaced at once by what NonNegative makes of it. Other text waits
    // for ReadFields.
    connect(ptg_, &QLineEdit::editingFinished, this, [this] {
        double v = 0.0;
        if (ReadNumber(ptg_, v) && v < 0.0)
            ptg_->setText(NumberText(NonNegative(v)));
    });
    ShowKeptOnLeaving(count_, values_, &ElementValues::BridgeCount);
    ShowKeptOnLeaving(length_, values_, &ElementValues::BridgeLength);
    // The list is rebuilt only when AddBridge reports an addition. Rebuilding clears the selection
    // and the two fields.
    connect(add_, &QPushButton::clicked, this, [this] {
        StoreCurrent();
        if (values_.AddBridge())
            FillList();
        PreviewChanged();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        // The list's current row is -1 when nothing is chosen, and that row is passed to
        // DeleteBridge as is. The list is rebuilt either way.
        values_.DeleteBridge(list_->currentRow());
        FillList();
        PreviewChanged();
    });
    // The fields are read into the values before the sheet ends with the split code, so the split
    // works on what is shown.
    connect(split_, &QPushButton::clicked, this, [this] {
        ReadFields();
        EndSheet(propend::kSplitUp);
    });
}

int ElementPage::CaptionTextId() const
{
    return kTextCaptionElement;
}

void ElementPage::Begin(const PropertyContext&)
{
    const ElementValues& v = values_;
    // Signals are blocked while the combo is refilled, so clearing and adding items neither writes
    // a line type into the values nor redraws the preview.
    lineType_->blockSignals(true);
    lineType_->clear();
    // Several elements get a blank first item carrying kDiffers, which is selected when their line
    // types differ.
    if (v.several)
        lineType_->addItem(QString(), ElementValues::kDiffers);
    std::map<int, QString> names;
    if (const LinetypeTable* table = DisplayList::GetLinetypeTable())
        table->ListNames(names, kNoDisplayTypes);
    // A single element's line type that the table does not list is added under its number, so the
    // combo can still select it.
    if (!v.several && !names.contains(v.lineType))
        names[v.lineType] = QString::number(v.lineType);
    for (const auto& [number, text] : names)
        lineType_->addItem(text, number);
    // findData gives -1 for data the combo lacks, and max falls back to the first item.
    lineType_->setCurrentIndex(std::max(0, lineType_->findData(v.lineType)));
    lineType_->blockSignals(false);

    // The pointage is known unless several elements disagree. A differing pointage shows 0 with
    // its box unticked and the field disabled until the box is ticked.
    const bool ptgKnown = !v.several || v.ptg != ElementValues::kDiffers;
    ptg_->setText(NumberText(ptgKnown ? v.ptg : 0.0));
    ptgBox_->setVisible(v.several);
    ptgLabel_->setVisible(!v.several);
    ptgBox_->setChecked(ptgKnown);
    // A known pointage of several elements stays ticked.
    ptgBox_->setEnabled(!(v.several && ptgKnown));
    ptg_->setEnabled(ptgKnown);
    selected_->setChecked(v.selected == 1);
    avoid_->setTristate(v.several);
    // The partial state stands for a flag that differs among the elements. The box is three-state
    // only with several elements.
    avoid_->setCheckState(v.avoidInstances == ElementValues::kDiffersFlag ? Qt::PartiallyChecked
                          : v.avoidInstances                              ? Qt::Checked
                                                                          : Qt::Unchecked);
    count_->setText(QString::number(v.autoCount));
    length_->setText(NumberText(v.bridgeLength));
    // With several elements the automatic check box replaces the radio button, unless textMode is
    // set.
    automatic_->setVisible(!v.several || v.textMode);
    automaticBox_->setVisible(v.several && !v.textMode);
    if (v.several) {
        // An automatic state of 1 shows the box ticked and disabled, so it cannot be unticked.
        automaticBox_->setChecked(v.autoState == 1);
        automaticBox_->setEnabled(v.autoState != 1);
        // The rule-table box is three-state only while its state is not 1. State 0 shows unchecked
        // and any other value partial.
        ruleTable_->setTristate(v.ruleState != 1);
        ruleTable_->setCheckState(v.ruleState == 1   ? Qt::Checked
                                  : v.ruleState == 0 ? Qt::Unchecked
                                                     : Qt::PartiallyChecked);
    } else {
        ruleTable_->setTristate(false);
        // bridgeMode 2 ticks the rule table. Mode 0 selects custom and any other value selects
        // automatic.
        ruleTable_->setChecked(v.bridgeMode == 2);
        (v.bridgeMode == 0 ? custom_ : automatic_)->setChecked(true);
    }
    // The page starts with no bridge entry chosen.
    values_.current = -1;
    FillList();
    Enable();
}

std::vector<QLineEdit*> ElementPage::NumberFields() const
{
    std::vector<QLineEdit*> fields = PropertyPage::NumberFields();
    if (values_.current < 0)
        std::erase_if(fields, [this](QLineEdit* e) { return e == distance_ || e == width_; });
    return fields;
}

void ElementPage::FillList()
{
    list_->blockSignals(true);
    list_->clear();
    for (int i = 0; i < static_cast<int>(values_.bridges.size()); ++i)
        list_->addItem(platform::cformat(Translate(kTextBridgeEntry).toUtf8().constData(), i));
    list_->setCurrentRow(-1);
    list_->blockSignals(false);
    // The values' selection is cleared too, so StoreCurrent writes nothing until an entry is
    // chosen again.
    values_.current = -1;
    distance_->clear();
    width_->clear();
}

void ElementPage::Enable()
{
    const ElementValues& v = values_;
    // In textMode every bridge control is off. Custom bridges need one element with custom chosen.
    // Automatic is on for several elements, or for one element with automatic chosen.
    const bool bridges = !v.textMode;
    const bool customOn = bridges && !v.several && custom_->isChecked();
    const bool autoOn = bridges && (v.several || automatic_->isChecked());
    automatic_->setEnabled(bridges);
    custom_->setEnabled(bridges && !v.several);
    ruleTable_->setEnabled(autoOn);
    // Count and length are editable only while automatic is on and the rule table is fully
    // unchecked; a partial rule-table state disables them too.
    const bool counted = autoOn && ruleTable_->checkState() == Qt::Unchecked;
    count_->setEnabled(counted);
    length_->setEnabled(counted);
    automaticBox_->setEnabled(bridges && v.autoState != 1);
    for (QWidget* w : std::initializer_list<QWidget*>{list_, distance_, width_, add_, delete_})
        w->setEnabled(customOn);
    // The split works on one element only.
    split_->setEnabled(!v.several);
}

void ElementPage::StoreCurrent()
{
    // With no entry chosen there is nothing to write, and the emptied fields are not read.
    if (values_.current < 0)
        return;
    values_.StoreCurrent(NumberOrZero(distance_), NumberOrZero(width_));
}

void ElementPage::hideEvent(QHideEvent* event)
{
    // The fields are read before the base handler runs, so the values are current when the next
    // page shows.
    ReadFields();
    PropertyPage::hideEvent(event);
}

void ElementPage::ReadFields()
{
    ElementValues& v = values_;
    // The chosen bridge entry is stored first so its typed distance and width are kept.
    StoreCurrent();
    v.lineType = lineType_->currentData().toInt();
    // An untouched pointage keeps its exact value, and the result is then made non-negative.
    // Several elements with the box unticked keep kDiffers.
    const double ptg = NonNegative(ReadKept(ptg_, v.ptg));
    v.ptg = v.several && !ptgBox_->isChecked() ? ElementValues::kDiffers : ptg;
    v.selected = selected_->isChecked() ? 1 : 0;
    v.avoidInstances = avoid_->checkState() == Qt::PartiallyChecked ? ElementValues::kDiffersFlag
                       : avoid_->isChecked()                        ? 1
                                                                    : 0;
    int count = 0;
    // Count text that is no number counts as 0 before the bridge-count rule applies.
    v.autoCount = v.BridgeCount(ReadNumber(count_, count) ? count : 0);
    v.bridgeLength = v.BridgeLength(ReadKept(length_, v.bridgeLength));
    // Several elements record whether bridges change and the rule-table state. One element outside
    // textMode records the mode: 0 custom, 2 rule table, 1 automatic. In textMode a single
    // element's mode is left as it was.
    if (v.several) {
        v.changeBridges = automaticBox_->isChecked();
        v.ruleState = ruleTable_->checkState() == Qt::PartiallyChecked ? ElementValues::kDiffersFlag
                      : ruleTable_->isChecked()                        ? 1
                                                                       : 0;
    } else if (!v.textMode) {
        v.bridgeMode = custom_->isChecked() ? 0 : (ruleTable_->isChecked() ? 2 : 1);
    }
}

} // namespace dlg
