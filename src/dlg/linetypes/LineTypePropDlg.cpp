/*
 * A dialog for editing one Linetype record through a LineTypeFields copy. SetLineType must be
 * called before the dialog is used: it builds that copy, fills the combo boxes and shows the
 * values. The kind, width, style and colour controls write into the copy as soon as they change.
 * The id, name, subtypes and data fields are read only on OK, when LineTypeFields::Accept writes
 * into the caller's record and id. filling_ stops the change handlers from running while the code
 * itself sets the controls.
 */
#include "dlg/linetypes/LineTypePropDlg.h"

#include "dlg/common/NumberFields.h"
#include "dlg/common/OneValue.h"

#include "linetype/LinetypeTable.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace dlg {
namespace {

// The text id of the window title.
constexpr int kCaption = 634;
// The pen styles' texts and the order they are listed in.
constexpr int kTextStyles[] = {372, 373, 371, 374}; // solid, dash, dot, dash-dot
// The labels of the three data fields and of the two subtype boxes.
constexpr TextIdRange kTextDataLabels{546, 3};
constexpr TextIdRange kTextSubtypeLabels{549, 2};

// Builds an opaque QColor from the red, green and blue parts of the platform colour.
QColor ToQColor(platform::ColorRef c)
{
    return QColor(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
}

// Any style other than dash, dot or dash-dot is drawn as a solid line.
Qt::PenStyle QtStyle(int style)
{
    switch (style) {
    case LinetypeStyle::Dash: return Qt::DashLine;
    case LinetypeStyle::Dot: return Qt::DotLine;
    case LinetypeStyle::DashDot: return Qt::DashDotLine;
    default: return Qt::SolidLine;
    }
}

// The frame that shows the pen: a line through its middle, 5 pixels in from
// either side, on the drawing's background.
class PenSample : public QWidget {
public:
    // The sample keeps a reference to the dialog's unique_ptr, not the object it points to. It
    // therefore sees the fields that SetLineType creates later, and it must not outlive the
    // dialog.
    PenSample(QWidget* parent, platform::ColorRef background, const std::unique_ptr<LineTypeFields>& fields)
        : QWidget(parent), background_(background), fields_(fields)
    {
        setMinimumSize(200, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), ToQColor(background_));
        // Before SetLineType has run, only the background is drawn.
        if (!fields_)
            return;
        QPen pen(ToQColor(fields_->colour), fields_->width, QtStyle(fields_->style));
        p.setPen(pen);
        const int y = height() / 2;
        // For a widget 200 pixels wide, the line runs from x 5 to x 194, which leaves 5 pixels
        // free at each end.
        p.drawLine(5, y, width() - 6, y);
    }

private:
    platform::ColorRef background_;
    const std::unique_ptr<LineTypeFields>& fields_;
};

} // namespace

CLineTypePropDlg::CLineTypePropDlg(QWidget* parent, const std::map<int, QString>& subtypeNames,
                                   platform::ColorRef background)
    : QDialog(parent), subtypeNames_(subtypeNames), background_(background), id_(new QLineEdit(this)),
      name_(new QLineEdit(this)), kind_(new QComboBox(this)), width_(new QSpinBox(this)),
      style_(new QComboBox(this)), colourButton_(new QPushButton(Translate(554), this))
{
    setObjectName(QStringLiteral("LineTypePropDlg"));
    setWindowTitle(Translate(kCaption));
    MakeIntField(id_);
    // The width spin box allows 0 up to Linetype::MaxWidth.
    width_->setRange(0, Linetype::MaxWidth);
    auto* form = new QFormLayout;
    form->addRow(Translate(543), id_);
    form->addRow(Translate(544), name_);
    form->addRow(Translate(545), kind_);
    // The loop count comes from the label range, and it must stay within data_'s three slots. The
    // same holds for the subtype loop and subtypes_'s two slots.
    for (int i = 0; i < kTextDataLabels.count; ++i) {
        data_[i] = new QLineEdit(this);
        MakeDoubleField(data_[i]);
        form->addRow(Translate(kTextDataLabels.At(i)), data_[i]);
    }
    for (int i = 0; i < kTextSubtypeLabels.count; ++i) {
        subtypes_[i] = new QComboBox(this);
        form->addRow(Translate(kTextSubtypeLabels.At(i)), subtypes_[i]);
    }
    form->addRow(Translate(551), colourButton_);
    form->addRow(Translate(552), width_);
    form->addRow(Translate(553), style_);
    // The sample is created here, after the initializer list. Until SetLineType runs, fields_ is
    // empty, which is why every handler below checks it.
    sample_ = new PenSample(this, background_, fields_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(Translate(133));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sample_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CLineTypePropDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLineTypePropDlg::reject);
    connect(colourButton_, &QPushButton::clicked, this, &CLineTypePropDlg::ChooseColour);
    // The proposed "Linetype N" follows the id typed; a name the user typed stays.
    connect(id_, &QLineEdit::textEdited, this, [this] {
        int typed = 0;
        // The name follows the id only while a name was proposed, the name field still shows
        // exactly that proposal, and the id reads as a number. For example, after typing 7 the
        // name becomes DefaultName(7). Once the user changes the name, it stops following.
        if (proposedName_.isEmpty() || name_->text() != proposedName_ || !ReadNumber(id_, typed))
            return;
        proposedName_ = LineTypeFields::DefaultName(typed);
        name_->setText(proposedName_);
    });
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_ || !fields_)
            return;
        fields_->kind = kind_->currentData().toInt();
        // A new kind can change which controls are usable, so the enabled states are worked out
        // again at once.
        ApplyKindRule();
    });
    connect(width_, &QSpinBox::valueChanged, this, [this](int value) {
        if (filling_ || !fields_)
            return;
        fields_->SetWidth(value);
        // ShowPen shows the fields' values again, so the spin box shows whatever value SetWidth
        // kept.
        ShowPen();
    });
    connect(style_, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_ || !fields_)
            return;
        fields_->SetStyle(style_->currentData().toInt());
        ShowPen();
    });
}

CLineTypePropDlg::~CLineTypePropDlg() = default;

// Keeps the record and id pointers for accept. It also writes the copy's id into the caller's
// variable straight away, so that variable changes even if the dialog is then cancelled.
void CLineTypePropDlg::SetLineType(Linetype* record, std::optional<std::set<int>> takenIds, int* id)
{
    record_ = record;
    idTarget_ = id;
    fields_ = std::make_unique<LineTypeFields>(*record, std::move(takenIds), *id);
    *idTarget_ = fields_->id;
    filling_ = true;
    kind_->clear();
    for (int kind : fields_->KindItems())
        kind_->addItem(LinetypeTable::ToText(kind, 0), kind);
    for (QComboBox* box : subtypes_) {
        box->clear();
        for (const auto& [number, name] : subtypeNames_)
            box->addItem(name, number);
    }
    style_->clear();
    for (int style = 0; style < 4; ++style)
        style_->addItem(Translate(kTextStyles[style]), style);
    filling_ = false;
    // Only a name that LineTypeFields reports as proposed may follow the id; otherwise following
    // is switched off.
    proposedName_ = fields_->NameProposed() ? fields_->name : QString();
    ShowFields();
    ApplyKindRule();
}

void CLineTypePropDlg::ShowFields()
{
    filling_ = true;
    id_->setText(QString::number(fields_->id));
    name_->setText(fields_->name);
    kind_->setCurrentIndex(kind_->findData(fields_->kind));
    for (int i = 0; i < 3; ++i)
        data_[i]->setText(NumberText(fields_->data[i]));
    const int subtypes[2] = {fields_->subtype1, fields_->subtype2};
    for (int i = 0; i < 2; ++i) {
        const int at = subtypes_[i]->findData(subtypes[i]);
        // A subtype that is not in the list shows the first entry, or nothing when the list is
        // empty. On OK, ReadFields then stores that first entry's number, or 0.
        subtypes_[i]->setCurrentIndex(at >= 0 ? at : (subtypes_[i]->count() > 0 ? 0 : -1));
    }
    filling_ = false;
    ShowPen();
}

// Only the pen's two controls: the other fields keep what was typed in them,
// which the fields take on OK.
void CLineTypePropDlg::ShowPen()
{
    filling_ = true;
    width_->setValue(fields_->width);
    // ShowPen sets filling_ itself, so it can be called on its own as well as from ShowFields.
    style_->setCurrentIndex(style_->findData(fields_->style));
    filling_ = false;
    sample_->update();
}

void CLineTypePropDlg::ApplyKindRule()
{
    kind_->setEnabled(fields_->KindEnabled());
    id_->setEnabled(fields_->IdEnabled());
    for (int i = 0; i < 3; ++i)
        data_[i]->setEnabled(fields_->DataEnabled(i + 1));
    for (int i = 0; i < 2; ++i)
        subtypes_[i]->setEnabled(fields_->SubtypeEnabled(i + 1));
}

void CLineTypePropDlg::ChooseColour()
{
    const QColor chosen = QColorDialog::getColor(ToQColor(fields_->colour), this);
    // Cancelling the colour dialog returns an invalid colour, and the current colour is kept.
    if (!chosen.isValid())
        return;
    fields_->colour = platform::rgb(chosen.red(), chosen.green(), chosen.blue());
    sample_->update();
}

// Returns false as soon as the id or an enabled data field is not a number; values read before
// that are already stored. Disabled data fields are skipped, so the copy keeps its own values for
// them.
bool CLineTypePropDlg::ReadFields()
{
    if (!ReadNumber(id_, fields_->id))
        return false;
    fields_->name = name_->text();
    fields_->kind = kind_->currentData().toInt();
    fields_->subtype1 = subtypes_[0]->currentData().toInt();
    fields_->subtype2 = subtypes_[1]->currentData().toInt();
    for (int i = 0; i < 3; ++i) {
        if (!data_[i]->isEnabled())
            continue;
        if (!ReadNumber(data_[i], fields_->data[i]))
            return false;
    }
    return true;
}

void CLineTypePropDlg::accept()
{
    // If SetLineType was never called, there is nothing to hand back, so OK works as Cancel.
    if (!fields_)
        return QDialog::reject();
    if (!ReadFields()) {
        (void)platform::ask(Translate(kTextNotANumber), QString(), platform::PromptButtons::Ok,
                            platform::PromptIcon::Error); // Ok only
        return;
    }
    // Accept writes the record and id only when it succeeds. On failure the id is assumed to be
    // taken, and the dialog stays open with the focus on the id field.
    if (!fields_->Accept(*record_, *idTarget_)) {
        (void)platform::ask(QString::fromLatin1(LineTypeFields::kIdTaken), QString(), platform::PromptButtons::Ok,
                            platform::PromptIcon::Error); // Ok only
        id_->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace dlg
