/*
 * Builds the automatic layout dialog's X and Y groups from the kGroups table and keeps a pointer
 * to every line edit, radio and pick button in arrays indexed by field code and pick code, so
 * ShowParams, GetParams and UpdateEnabling can walk them in loops. params_ holds the current
 * records: GetParams starts from it and overwrites only what the fields can read. OK, Save and
 * every pick button first run FieldsReadable and stop if it fails. OK and a pick button then copy
 * the fields into params_ before ending the dialog. Optimize saves first only when the store is
 * empty, runs CalcLayout and loads a chosen result back through SetParams.
 */
#include "dlg/layout/AutoInstanceDlg.h"

#include "dlg/layout/CalcLayoutDlg.h"
#include "dlg/common/NumberFields.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"
#include "section/LayoutStore.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

namespace dlg {

namespace {

// One group's fields in their rows: angle, the two distances, the two
// shifts; the pick codes of the distance rows.
struct GroupFields {
    // Field codes in the order of the group's rows; each one is also the field's slot in fields_.
    AutoField angle, gap1, gap2, shift1, shift2;
    // Pick codes of the first and second distance rows; the code minus kPickXFirst is the slot in
    // picks_.
    int pick1, pick2;
    // Language text ids of the group's title and of its shift heading.
    int group, shiftLabel;
};

// Index 0 is the X group, because the constructor treats g == 0 as X. X gets the vertical shift
// heading and Y the horizontal one.
constexpr GroupFields kGroups[2] = {
    {AutoField::XAngle, AutoField::XGap1, AutoField::XGap2, AutoField::XVerticalShift1, AutoField::XVerticalShift2,
     kPickXFirst, kPickXSecond, CAutoInstanceDlg::kTextGroupX, CAutoInstanceDlg::kTextVerticalShift},
    {AutoField::YAngle, AutoField::YGap1, AutoField::YGap2, AutoField::YHorizontalShift1,
     AutoField::YHorizontalShift2, kPickYFirst, kPickYSecond, CAutoInstanceDlg::kTextGroupY,
     CAutoInstanceDlg::kTextHorizontalShift},
};

} // namespace

CAutoInstanceDlg::CAutoInstanceDlg(QWidget* parent, LayoutStore& store, int& layoutCounter, const Section& section,
                                   PaperSizes papers)
    : QDialog(parent), store_(store), layoutCounter_(layoutCounter), section_(section), papers_(std::move(papers))
{
    setObjectName(QStringLiteral("AutoInstanceDlg"));
    setWindowTitle(Translate(kTextCaption));
    auto* groups = new QHBoxLayout;
    for (int g = 0; g < 2; ++g) {
        const GroupFields& gf = kGroups[g];
        const bool x = g == 0;
        auto* box = new QGroupBox(Translate(gf.group), this);
        auto* grid = new QGridLayout(box);
        auto* radios = new QButtonGroup(box);
        // r 0 is the same-turn radio and r 1 the alternate one. The slot (x ? 0 : 2) + r matches
        // Radio(x, alternate); for example, Y alternate is slot 3.
        for (int r = 0; r < 2; ++r) {
            auto* radio = new QRadioButton(Translate(r == 0 ? kTextSameTurn : kTextAlternateTurn), box);
            radio->setObjectName(QStringLiteral("Radio%1%2").arg(x ? QLatin1Char('X') : QLatin1Char('Y')).arg(r));
            radios->addButton(radio);
            radios_[static_cast<std::size_t>((x ? 0 : 2) + r)] = radio;
            grid->addWidget(radio, r, 0, 1, 3);
            connect(radio, &QRadioButton::toggled, this, &CAutoInstanceDlg::UpdateEnabling);
        }
        const auto field = [&](AutoField f) {
            auto* edit = new QLineEdit(box);
            edit->setObjectName(QStringLiteral("Field%1").arg(static_cast<int>(f)));
            MakeDoubleField(edit);
            // ShowParams, GetParams and UpdateEnabling dereference every slot below
            // kAutoFieldCount, so the fields named in kGroups must fill all of them.
            fields_[static_cast<std::size_t>(f)] = edit;
            return edit;
        };
        const auto pick = [&](int code) {
            auto* button = new QPushButton(QStringLiteral("..."), box);
            button->setObjectName(QStringLiteral("Pick%1").arg(code));
            button->setAutoDefault(false);
            button->setMaximumWidth(30);
            // UpdateEnabling walks every code from kPickXFirst to kPickYSecond through PickButton,
            // so these four codes must fill the four slots.
            picks_[static_cast<std::size_t>(code - kPickXFirst)] = button;
            // The code is captured by value, so each button passes its own pick code.
            connect(button, &QPushButton::clicked, this, [this, code] { OnPick(code); });
            return button;
        };
        // Rows 0 and 1 hold the two radios.
        int row = 2;
        grid->addWidget(new QLabel(Translate(kTextRotation), box), row, 0);
        grid->addWidget(field(gf.angle), row++, 1);
        grid->addWidget(new QLabel(Translate(kTextDistance), box), row++, 0, 1, 3);
        grid->addWidget(new QLabel(Translate(kTextFirstSecond), box), row, 0);
        grid->addWidget(field(gf.gap1), row, 1);
        grid->addWidget(pick(gf.pick1), row++, 2);
        grid->addWidget(new QLabel(Translate(kTextSecondThird), box), row, 0);
        grid->addWidget(field(gf.gap2), row, 1);
        grid->addWidget(pick(gf.pick2), row++, 2);
        grid->addWidget(new QLabel(Translate(gf.shiftLabel), box), row++, 0, 1, 3);
        grid->addWidget(new QLabel(Translate(kTextShiftRow1), box), row, 0);
        grid->addWidget(field(gf.shift1), row++, 1);
        grid->addWidget(new QLabel(Translate(kTextShiftRow2), box), row, 0);
        grid->addWidget(field(gf.shift2), row++, 1);
        auto* repeat = new QLineEdit(box);
        repeat->setObjectName(x ? QStringLiteral("RepeatX") : QStringLiteral("RepeatY"));
        // The validator lets 0 through while typing; OnRepeatEdited then turns it into 1.
        repeat->setValidator(new QIntValidator(0, kMaxAutoCount, repeat));
        // textEdited fires only on user edits, not on setText, so ShowParams does not trigger this
        // handler.
        connect(repeat, &QLineEdit::textEdited, this, [this, repeat] { OnRepeatEdited(repeat); });
        (x ? repeatX_ : repeatY_) = repeat;
        grid->addWidget(new QLabel(Translate(kTextRepeat), box), row, 0);
        grid->addWidget(repeat, row, 1);
        groups->addWidget(box);
    }
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(Translate(kTextOk), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(Translate(kTextCancel), QDialogButtonBox::RejectRole);
    QPushButton* save = buttons->addButton(Translate(kTextSave), QDialogButtonBox::ActionRole);
    optimize_ = buttons->addButton(Translate(kTextOptimize), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("Save"));
    optimize_->setObjectName(QStringLiteral("Optimize"));
    // When a field cannot be read, the dialog stays open and nothing is stored.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!FieldsReadable())
            return;
        params_ = GetParams();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &CAutoInstanceDlg::OnSave);
    connect(optimize_, &QPushButton::clicked, this, &CAutoInstanceDlg::OnOptimize);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    // params_ is still default-constructed here, so this fills every field and sets the first
    // enabled states.
    ShowParams(params_);
}

void CAutoInstanceDlg::SetParams(const AutoLayoutParams& params)
{
    // Replacing params_ also changes the base that GetParams starts from.
    params_ = params;
    ShowParams(params);
}

void CAutoInstanceDlg::ShowParams(const AutoLayoutParams& params)
{
    // The button group is exclusive, so checking the radio chosen by the flag unchecks the other
    // one in that group.
    Radio(true, params.x.rotateAlternate)->setChecked(true);
    Radio(false, params.y.rotateAlternate)->setChecked(true);
    for (int f = 0; f < kAutoFieldCount; ++f)
        fields_[static_cast<std::size_t>(f)]->setText(NumberText(FieldValue(params, static_cast<AutoField>(f))));
    repeatX_->setText(QString::number(RepeatValue(params.x.count)));
    repeatY_->setText(QString::number(RepeatValue(params.y.count)));
    UpdateEnabling();
}

AutoLayoutParams CAutoInstanceDlg::GetParams() const
{
    // Starting from params_ keeps members that have no field. A field that ReadNumber rejects
    // keeps the earlier value rather than becoming zero.
    AutoLayoutParams params = params_;
    params.x.rotateAlternate = Radio(true, true)->isChecked();
    params.y.rotateAlternate = Radio(false, true)->isChecked();
    for (int f = 0; f < kAutoFieldCount; ++f) {
        double value = 0.0;
        if (ReadNumber(fields_[static_cast<std::size_t>(f)], value))
            FieldValue(params, static_cast<AutoField>(f)) = value;
    }
    // Empty repeat text gives toInt 0 before RepeatValue is applied.
    params.x.count = RepeatValue(repeatX_->text().toInt());
    params.y.count = RepeatValue(repeatY_->text().toInt());
    return params;
}

void CAutoInstanceDlg::UpdateEnabling()
{
    // Which fields and pick buttons can be used depends only on the two alternate radios.
    const bool xAlternate = Radio(true, true)->isChecked();
    const bool yAlternate = Radio(false, true)->isChecked();
    for (int f = 0; f < kAutoFieldCount; ++f)
        fields_[static_cast<std::size_t>(f)]->setEnabled(IsFieldEnabled(static_cast<AutoField>(f), xAlternate, yAlternate));
    for (int code = kPickXFirst; code <= kPickYSecond; ++code)
        PickButton(code)->setEnabled(IsPickEnabled(code, xAlternate, yAlternate));
}

bool CAutoInstanceDlg::FieldsReadable() const
{
    // A field left empty or holding a bare sign would keep the value it
    // showed before, unseen; a disabled field is not part of the layout.
    std::vector<QLineEdit*> edits;
    // Disabled fields are skipped here, but GetParams still reads them if they hold a number. Both
    // repeat fields are checked every time.
    for (QLineEdit* edit : fields_) {
        if (edit->isEnabled())
            edits.push_back(edit);
    }
    edits.push_back(repeatX_);
    edits.push_back(repeatY_);
    return NumbersOrSay(edits);
}

void CAutoInstanceDlg::OnRepeatEdited(QLineEdit* edit)
{
    // Text "0" or "00" becomes "1". Empty text is left alone so the user can type over it;
    // FieldsReadable then stops on it.
    if (!edit->text().isEmpty() && edit->text().toInt() == 0)
        edit->setText(QStringLiteral("1"));
}

bool CAutoInstanceDlg::OnSave()
{
    if (!FieldsReadable())
        return false;
    const AutoLayoutParams params = GetParams();
    // The name is taken before the increment, so each save gets the next number. The counter is
    // the caller's int, so the count lasts beyond this dialog.
    const QString name = SavedLayoutName(layoutCounter_);
    ++layoutCounter_;
    (void)store_.AddLayout(params.x, params.y, name); // the store takes any pair
    (void)platform::ask(TranslateKey(QStringLiteral("layout saved as")) + name, Translate(kTextCaption),
                        platform::PromptButtons::Ok, platform::PromptIcon::Information); // only told
    return true;
}

void CAutoInstanceDlg::OnOptimize()
{
    std::vector<const SavedLayout*> layouts;
    store_.GetLayouts(layouts);
    // A save is made first only when the store holds no layout. If that save fails because a field
    // is unreadable, no optimisation dialog opens.
    if (layouts.empty() && !OnSave())
        return;
    CalcLayout dialog(this, store_, section_, papers_);
    // Cancel, or an accept without a chosen result, leaves the fields as they were.
    if (dialog.exec() != QDialog::Accepted || !dialog.GetChosenResult())
        return;
    const ChosenLayoutResult& chosen = *dialog.GetChosenResult();
    // ShowParams overwrites every field, so edits that were not saved are replaced by the chosen
    // result's records.
    SetParams(ParamsOfResult(*chosen.result->layout, chosen.fit));
}

void CAutoInstanceDlg::OnPick(int pickCode)
{
    if (!FieldsReadable())
        return;
    params_ = GetParams();
    // exec returns the pick code instead of Accepted or Rejected. params_ already holds the fields
    // as they were read.
    done(pickCode);
}

} // namespace dlg
