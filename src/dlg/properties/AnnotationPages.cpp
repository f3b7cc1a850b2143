/*
 * Builds four property pages (cuir, Bobst assembly, dimension, text) on a shared FormPage,
 * together with the free functions that create them and that fill, pick, validate and apply their
 * field structs inside PropertyValues. Each page keeps a reference to its struct and binds line
 * edits to PageNumber members of it. Begin makes a working copy of the edited element or of a
 * preview model, shows the fields and refreshes. After that, each user edit runs ReadFields, then
 * FieldEdited, then Refresh, which places the working copy from the fields and repaints the
 * preview. Pick and split buttons read the fields first and then end the sheet with a code; the
 * Pick functions store the point that comes back.
 */
#include "dlg/properties/AnnotationPages.h"

#include "dlg/common/NamedWidgets.h"

#include "dlg/common/NumberFields.h"
#include "dlg/properties/PropertyPreview.h"
#include "forms/properties/WorkingCopy.h"
#include "document/MorvekDoc.h"
#include "element/BobstAsm.h"
#include "element/Cuir.h"
#include "element/Measure.h"
#include "element/Text.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "section/Section.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

namespace dlg {

namespace {

// Labels: cuir centre, radius, wing, angle; Bobst angle, inner and outer
// radius, rotation, centre, the three kinds; dimension kind, points,
// position, length, text sizes, avoid layout; text, position, height,
// width, angle, mirror.
constexpr int kTextCuirCentre = 793;
constexpr int kTextCuirRadius = 794;
constexpr int kTextCuirWing = 795;
constexpr int kTextCuirAngle = 796;
constexpr int kTextBobstAngle = 853;
constexpr int kTextBobstInner = 854;
constexpr int kTextBobstOuter = 855;
constexpr int kTextBobstRotation = 856;
constexpr int kTextCentrePoint = 857;
constexpr int kTextBobstType1 = 850;
constexpr int kTextBobstType2 = 851;
constexpr int kTextBobstCustom = 852;
constexpr int kTextDimKind = 303;
constexpr int kTextDimFirst = 304;
constexpr int kTextDimSecond = 305;
constexpr int kTextDimPosition = 308;
constexpr int kTextDimLength = 310;
constexpr int kTextDimSizes = 866;
constexpr int kTextDimAvoid = 720;
constexpr int kTextTextString = 234;
constexpr int kTextTextPosition = 235;
constexpr int kTextTextHeight = 236;
constexpr int kTextTextWidth = 237;
constexpr int kTextTextAngle = 238;
constexpr int kTextTextMirror = 33;

// What the four pages share: a grid of fields bound to page numbers, point
// rows with their pick buttons, and the preview of the working copy.
class FormPage : public PropertyPage {
public:
    // The grid sits in a widget on the left of a horizontal layout; Begin appends the preview to
    // the right of it.
    FormPage(int caption, QWidget* parent) : PropertyPage(parent), caption_(caption)
    {
        auto* layout = new QHBoxLayout(this);
        auto* fields = new QWidget(this);
        grid_ = new QGridLayout(fields);
        layout->addWidget(fields);
    }

    int CaptionTextId() const override { return caption_; }

    // Every Begin starts over: no highlighted node and no working copy. One edited element is
    // copied; otherwise the copy comes from PreviewModel, and with neither the preview shows no
    // element.
    void Begin(const PropertyContext& context) override
    {
        context_ = context;
        highlighted_ = -1;
        copy_.reset();
        if (context.element && !context.several)
            copy_ = std::make_unique<WorkingCopy>(*context.element);
        else if (const CElement* model = PreviewModel())
            copy_ = std::make_unique<WorkingCopy>(*model);
        // The preview is rebuilt on each Begin and the old one deleted, so the layout holds one
        // preview after the fields.
        delete preview_;
        preview_ = new PropertyPreview(*this, context.options, this);
        preview_->setMinimumSize(240, 180);
        layout()->addWidget(preview_);
        // Fields are shown before Refresh, because Refresh reads them back and would otherwise
        // overwrite the struct with stale texts.
        ShowFields();
        Refresh();
    }
    void ReadFields() override
    {
        // Every bound edit's text goes into its PageNumber, and then each page reads its own
        // unbound controls.
        for (const Bound& b : bound_)
            b.number->SetText(b.edit->text());
        ReadOwn();
    }
    void End() override { copy_.reset(); }
    CElement* PreviewElement() override { return copy_ ? copy_->Element() : nullptr; }
    std::vector<die::coord> PreviewMarkers() const override
    {
        return copy_ ? copy_->Markers() : std::vector<die::coord>{};
    }
    int HighlightedMarker() const override { return highlighted_; }
    int PreviewLineType() const override
    {
        // The edited element's line type is preferred; without one, the copy's is used, and 0 when
        // there is neither.
        const CElement* shown = context_.element ? context_.element : copy_ ? copy_->Element() : nullptr;
        return shown ? shown->GetLineType() : 0;
    }

protected:
    QLabel* Label(int text)
    {
        auto* label = new QLabel(Translate(text), this);
        grid_->addWidget(label, row_, 0);
        return label;
    }
    // The marker is stored as a widget property so that eventFilter can highlight that node in the
    // preview. textEdited fires only on user typing, not on setText, so ShowFields does not start
    // a refresh.
    QLineEdit* Number(PageNumber& number, int column, int marker)
    {
        auto* edit = new QLineEdit(this);
        WidenForNumber(edit);
        MakeDoubleField(edit);
        grid_->addWidget(edit, row_, column);
        edit->setProperty("marker", marker);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, marker] {
            ReadFields();
            FieldEdited(marker);
            Refresh();
        });
        // Bound pairs drive ShowFields and ReadFields in the order the fields were created.
        bound_.push_back({&number, edit});
        return edit;
    }
    QLineEdit* NumberRow(int label, PageNumber& number)
    {
        Label(label);
        QLineEdit* edit = Number(number, 1, -1);
        ++row_;
        return edit;
    }
    // X goes in column 1, Y in column 2 and the pick button in column 3. Object names come from
    // the code: pickCode 5 gives pick5x, pick5y and pick5. A click reads the fields first, so
    // typed values survive while the sheet ends with that code.
    QPushButton* PointRow(int label, PageNumber& x, PageNumber& y, int pickCode, int marker)
    {
        Label(label);
        Number(x, 1, marker)->setObjectName(QStringLiteral("pick%1x").arg(pickCode));
        Number(y, 2, marker)->setObjectName(QStringLiteral("pick%1y").arg(pickCode));
        auto* pick = new QPushButton(QStringLiteral("..."), this);
        pick->setAutoDefault(false);
        pick->setObjectName(QStringLiteral("pick%1").arg(pickCode));
        grid_->addWidget(pick, row_, 3);
        ++row_;
        connect(pick, &QPushButton::clicked, this, [this, pickCode] {
            ReadFields();
            EndSheet(pickCode);
        });
        return pick;
    }
    // Every control of the grid row that holds w: its label, fields and
    // buttons.
    void EnableRow(const QWidget* w, bool on)
    {
        // A widget not in the grid changes nothing. Otherwise every widget in its row, whatever
        // the column, is switched, which includes the label in column 0.
        int row = 0, column = 0, rows = 0, columns = 0;
        const int at = grid_->indexOf(w);
        if (at < 0)
            return;
        grid_->getItemPosition(at, &row, &column, &rows, &columns);
        for (int c = 0; c < grid_->columnCount(); ++c)
            if (QLayoutItem* item = grid_->itemAtPosition(row, c); item && item->widget())
                item->widget()->setEnabled(on);
    }
    QPushButton* SplitButton()
    {
        // The split button takes a whole row of its own at column 0. It reads the fields and then
        // ends the sheet with kSplitUp.
        auto* split = new QPushButton(Translate(kTextSplit), this);
        split->setAutoDefault(false);
        grid_->addWidget(split, row_++, 0);
        connect(split, &QPushButton::clicked, this, [this] {
            ReadFields();
            EndSheet(propend::kSplitUp);
        });
        return split;
    }
    void ShowFields()
    {
        for (const Bound& b : bound_)
            b.edit->setText(b.number->Text());
        ShowOwn();
    }
    // A field changed: values read, working copy placed, preview repainted.
    void Refresh()
    {
        // Placing uses the values just read, so the preview follows the texts on screen. A copy
        // without an element is skipped, but derived values and the repaint still run.
        ReadFields();
        if (copy_ && copy_->Element())
            PlaceCopy(*copy_);
        ShowDerived();
        if (preview_)
            preview_->update();
        PreviewChanged();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const QVariant marker = watched->property("marker");
            // Every Number field carries a marker, and -1 for plain number rows, so only point
            // fields light a node. Any focus-out clears the highlight.
            highlighted_ = event->type() == QEvent::FocusIn && marker.isValid() ? marker.toInt() : -1;
            if (preview_)
                preview_->update();
        }
        return PropertyPage::eventFilter(watched, event);
    }
    void showEvent(QShowEvent* event) override
    {
        PropertyPage::showEvent(event);
        // A page that has not had Begin yet has no document and does not refresh.
        if (context_.doc)
            Refresh(); // the Element page may have changed meanwhile
    }

    // Without an element to edit: the element a working copy is made of for
    // the preview, or none (no preview).
    virtual const CElement* PreviewModel() { return nullptr; }
    // A bound field was typed in (marker: its node, -1 none).
    virtual void FieldEdited(int /*marker*/) {}
    // Reads the page's controls that are not bound through Number.
    virtual void ReadOwn() {}
    virtual void ShowOwn() {}
    // Shows values computed from the others; it runs after every placement in Refresh.
    virtual void ShowDerived() {}
    // Moves the copy's nodes and sets its element values from the fields, and then lets the copy
    // update.
    virtual void PlaceCopy(WorkingCopy& copy) = 0;

    QGridLayout* grid_ = nullptr;
    // Next free grid row; each row builder advances it after filling it.
    int row_ = 0;
    PropertyContext context_{};

private:
    struct Bound {
        PageNumber* number;
        QLineEdit* edit;
    };
    int caption_;
    std::vector<Bound> bound_;
    std::unique_ptr<WorkingCopy> copy_;
    PropertyPreview* preview_ = nullptr;
    // Marker of the focused field, or -1 for none.
    int highlighted_ = -1;
};

// --- cuir -----------------------------------------------------------------------

class CuirPage : public FormPage {
public:
    // The centre is node 0. The radius combo is not a bound number; ShowOwn and ReadOwn carry it,
    // and a user choice refreshes.
    CuirPage(CuirFields& f, QWidget* parent) : FormPage(kTextCaptionCuir, parent), f_(f)
    {
        PointRow(kTextCuirCentre, f_.centreX, f_.centreY, propend::kPickCuirCentre, 0);
        Label(kTextCuirRadius);
        radius_ = new QComboBox(this);
        radius_->setObjectName(QStringLiteral("radius"));
        grid_->addWidget(radius_, row_++, 1);
        connect(radius_, &QComboBox::activated, this, [this] { Refresh(); });
        NumberRow(kTextCuirWing, f_.wing);
        NumberRow(kTextCuirAngle, f_.angle);
        SplitButton();
    }

private:
    void ShowOwn() override
    {
        // The list is rebuilt from the opened radius. The index starts at entries_.chosen and is
        // then moved to the last entry whose radius equals f_.radius. Each item's data is its
        // index into entries_.
        entries_ = CuirRadiusEntries(f_.openedRadius);
        radius_->clear();
        int chosen = entries_.chosen;
        for (size_t i = 0; i < entries_.entries.size(); ++i) {
            radius_->addItem(entries_.entries[i].text, static_cast<int>(i));
            if (entries_.entries[i].radius == f_.radius)
                chosen = static_cast<int>(i);
        }
        radius_->setCurrentIndex(chosen);
    }
    void ReadOwn() override
    {
        const int i = radius_->currentData().toInt();
        // Missing or out-of-range data leaves f_.radius as it was.
        if (i >= 0 && i < static_cast<int>(entries_.entries.size()))
            f_.radius = entries_.entries[static_cast<size_t>(i)].radius;
    }
    void PlaceCopy(WorkingCopy& copy) override
    {
        (void)copy.Place(0, {f_.centreX.Value(), f_.centreY.Value()});
        if (auto* cuir = dynamic_cast<CCuir*>(copy.Element()))
            f_.ApplyTo(*cuir);
        copy.Update(nullptr, 0.0, 0.0);
    }

    CuirFields& f_;
    CuirRadiusChoice entries_;
    QComboBox* radius_ = nullptr;
};

// --- Bobst assembly ---------------------------------------------------------------

class BobstAsmPage : public FormPage {
public:
    // The centre row is node 0. A kind radio reads the fields, lets ChooseKind change them, shows
    // them again and refreshes.
    BobstAsmPage(BobstAsmFields& f, QWidget* parent) : FormPage(kTextCaptionBobstAsm, parent), f_(f)
    {
        centre_ = PointRow(kTextCentrePoint, f_.centreX, f_.centreY, propend::kPickBobstCentre, 0);
        const int kinds[] = {kBobstType1, kBobstType2, kBobstCustom};
        const int texts[] = {kTextBobstType1, kTextBobstType2, kTextBobstCustom};
        for (int i = 0; i < 3; ++i) {
            radios_[i] = new QRadioButton(Translate(texts[i]), this);
            grid_->addWidget(radios_[i], row_, i + 1);
            connect(radios_[i], &QRadioButton::clicked, this, [this, kind = kinds[i]] {
                ReadFields();
                f_.ChooseKind(kind);
                ShowFields();
                Refresh();
            });
        }
        ++row_;
        shape_ = new QCheckBox(Translate(kTextChangeShape), this);
        rotationBox_ = new QCheckBox(Translate(kTextChangeRotation), this);
        shape_->setObjectName(QStringLiteral("changeShape"));
        rotationBox_->setObjectName(QStringLiteral("changeRotation"));
        grid_->addWidget(shape_, row_, 1);
        grid_->addWidget(rotationBox_, row_++, 2);
        // A toggle writes its flag and re-runs ShowOwn for the enabling. ShowOwn sets the box to
        // that same flag, so no further toggle follows.
        connect(shape_, &QCheckBox::toggled, this, [this](bool on) {
            f_.changeShape = on;
            ShowOwn();
            Refresh();
        });
        connect(rotationBox_, &QCheckBox::toggled, this, [this](bool on) {
            f_.changeRotation = on;
            ShowOwn();
            Refresh();
        });
        shapeEdits_ = {NumberRow(kTextBobstAngle, f_.angle), NumberRow(kTextBobstInner, f_.inner),
                       NumberRow(kTextBobstOuter, f_.outer)};
        rotation_ = NumberRow(kTextBobstRotation, f_.rotation);
        rotation_->setObjectName(QStringLiteral("rotation"));
        split_ = SplitButton();
    }

private:
    void ShowOwn() override
    {
        // The custom radio follows f_.Custom() rather than an equality with kBobstCustom.
        radios_[0]->setChecked(f_.kind == kBobstType1);
        radios_[1]->setChecked(f_.kind == kBobstType2);
        radios_[2]->setChecked(f_.Custom());
        // The change boxes appear only for several assemblies, and split is closed for them.
        // EnableRow greys whole rows, labels included.
        shape_->setVisible(f_.several);
        rotationBox_->setVisible(f_.several);
        shape_->setChecked(f_.changeShape);
        rotationBox_->setChecked(f_.changeRotation);
        for (QRadioButton* r : radios_)
            r->setEnabled(f_.RadiosEnabled());
        for (QLineEdit* e : shapeEdits_)
            EnableRow(e, f_.ShapeEditsEnabled());
        EnableRow(rotation_, f_.RotationEnabled());
        EnableRow(centre_, f_.CentreEnabled());
        split_->setEnabled(!f_.several);
    }
    // Several assemblies are previewed from the first selected one, as OK
    // would leave it: its own shape and rotation, or those ticked as changed.
    const CElement* PreviewModel() override
    {
        const Section* section = context_.doc ? context_.doc->GetDrawing().GetCurrentSection() : nullptr;
        if (!f_.several || !section)
            return nullptr;
        // The first selected assembly in section order is the model. Its parameters go into
        // member_ so that PlaceCopy can preview what ForMember would make of it.
        for (const CElement* e : *section)
            if (e->IsSelected() && e->GetTypeId() == ElementTypeId::BobstAsm) {
                member_ = static_cast<const CBobstAsm*>(e)->GetParams();
                return e;
            }
        return nullptr;
    }
    void PlaceCopy(WorkingCopy& copy) override
    {
        // The record is brought up to date before it or ForMember is used.
        f_.UpdateRecord();
        (void)copy.Place(0, {f_.centreX.Value(), f_.centreY.Value()});
        if (auto* assembly = dynamic_cast<CBobstAsm*>(copy.Element()))
            assembly->SetParams(f_.several ? f_.ForMember(member_) : f_.record);
        copy.Update(nullptr, 0.0, 0.0);
    }

    BobstAsmFields& f_;
    BobstAsmParams member_; // the first selected assembly's, several only
    QRadioButton* radios_[3] = {};
    QCheckBox* shape_ = nullptr;
    QCheckBox* rotationBox_ = nullptr;
    std::array<QLineEdit*, 3> shapeEdits_{};
    QLineEdit* rotation_ = nullptr;
    QPushButton* centre_ = nullptr;
    QPushButton* split_ = nullptr;
};

// --- dimension --------------------------------------------------------------------

class DimensionPage : public FormPage {
public:
    DimensionPage(DimensionPageFields& f, QWidget* parent) : FormPage(kTextCaptionDimension, parent), f_(f)
    {
        Label(kTextDimKind);
        kind_ = new QComboBox(this);
        kind_->setObjectName(QStringLiteral("kind"));
        grid_->addWidget(kind_, row_++, 1, 1, 2);
        connect(kind_, &QComboBox::activated, this, [this] {
            const int kind = kind_->currentData().toInt(); // the kind is the item's data
            ReadFields(); // the refill below shows the values: what was set meanwhile goes with them
            f_.kind = kind;
            f_.PointsEdited(); // the length the new kind measures
            // The kind list is refilled with the new kind current, and the centre row is opened or
            // closed for it.
            ShowOwn();
            Refresh();
        });
        PointRow(kTextDimFirst, f_.first.x, f_.first.y, propend::kPickDimensionFirst, 1);
        PointRow(kTextDimSecond, f_.second.x, f_.second.y, propend::kPickDimensionSecond, 2);
        centrePick_ = PointRow(kTextCentrePoint, f_.centre.x, f_.centre.y, propend::kPickDimensionThird, 3);
        PointRow(kTextDimPosition, f_.position.x, f_.position.y, propend::kPickDimensionPosition, 0);
        Label(kTextDimLength);
        value_ = new QLineEdit(this);
        WidenForNumber(value_);
        value_->setReadOnly(true);
        value_->setObjectName(QStringLiteral("value"));
        grid_->addWidget(value_, row_++, 1);
        Label(kTextDimSizes);
        width_ = new QLineEdit(this);
        height_ = new QLineEdit(this);
        WidenForNumber(width_);
        WidenForNumber(height_);
        MakeIntField(width_);
        MakeIntField(height_);
        grid_->addWidget(width_, row_, 1);
        grid_->addWidget(height_, row_++, 2);
        for (QLineEdit* e : {width_, height_})
            connect(e, &QLineEdit::textEdited, this, [this] { Refresh(); });
        avoid_ = new QCheckBox(Translate(kTextDimAvoid), this);
        grid_->addWidget(avoid_, row_++, 1, 1, 2);
        SplitButton();
    }

private:
    // The value follows the measured points, not the kind or the position.
    void FieldEdited(int marker) override
    {
        // Only the measured points (markers 1 to 3) recompute the value; the position (0) and
        // plain numbers (-1) do not.
        if (marker >= 1 && marker <= 3)
            f_.PointsEdited();
    }
    void ShowDerived() override { value_->setText(f_.value); }
    void ShowOwn() override
    {
        kind_->clear();
        // The current item becomes the one whose data equals f_.kind. If none matches, the first
        // item added stays current.
        for (const DimensionKindItem& item : f_.KindItems()) {
            kind_->addItem(Translate(item.text), item.kind);
            if (item.kind == f_.kind)
                kind_->setCurrentIndex(kind_->count() - 1);
        }
        value_->setText(f_.value);
        width_->setText(QString::number(f_.charWidth));
        height_->setText(QString::number(f_.charHeight));
        avoid_->setChecked(f_.avoidInstances != 0);
        EnableRow(centrePick_, f_.CentreEnabled());
    }
    void ReadOwn() override
    {
        double v = 0.0;
        // An unreadable width or height keeps the previous size. A fraction is cut toward zero, so
        // 7.9 becomes 7.
        if (ReadNumber(width_, v))
            f_.charWidth = static_cast<int>(v);
        if (ReadNumber(height_, v))
            f_.charHeight = static_cast<int>(v);
        f_.avoidInstances = avoid_->isChecked() ? 1 : 0;
    }
    // Node 0 is the position, 1 the first point, 2 the second, and 3 the centre, placed only when
    // the kind uses it.
    void PlaceCopy(WorkingCopy& copy) override
    {
        (void)copy.Place(0, f_.position.At());
        (void)copy.Place(1, f_.first.At());
        (void)copy.Place(2, f_.second.At());
        if (f_.CentreEnabled())
            (void)copy.Place(3, f_.centre.At());
        if (auto* d = dynamic_cast<CMeasure*>(copy.Element())) {
            d->SetKind(f_.kind);
            d->CharWidthRef() = f_.charWidth;
            d->CharHeightRef() = f_.charHeight;
        }
        copy.Update(nullptr, 0.0, 0.0);
    }

    DimensionPageFields& f_;
    QComboBox* kind_ = nullptr;
    QPushButton* centrePick_ = nullptr;
    QLineEdit* value_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QCheckBox* avoid_ = nullptr;
};

// --- text -------------------------------------------------------------------------

class TextPage : public FormPage {
public:
    TextPage(TextFields& f, QWidget* parent) : FormPage(kTextCaptionText, parent), f_(f)
    {
        Label(kTextTextString);
        text_ = new QLineEdit(this);
        text_->setObjectName(QStringLiteral("text"));
        grid_->addWidget(text_, row_++, 1, 1, 3);
        connect(text_, &QLineEdit::textEdited, this, [this] { Refresh(); });
        pick_ = PointRow(kTextTextPosition, f_.x, f_.y, propend::kPickTextBase, 1);
        const std::array<std::pair<int, PageNumber*>, 3> rows{
            {{kTextTextHeight, &f_.height}, {kTextTextWidth, &f_.width}, {kTextTextAngle, &f_.angle}}};
        const int applyTexts[] = {kTextApplyHeight, kTextApplyWidth, kTextApplyAngle};
        bool* flags[] = {&f_.applyHeight, &f_.applyWidth, &f_.applyAngle};
        for (size_t i = 0; i < rows.size(); ++i) {
            Label(rows[i].first);
            edits_[i] = Number(*rows[i].second, 1, -1);
            apply_[i] = new QCheckBox(Translate(applyTexts[i]), this);
            grid_->addWidget(apply_[i], row_++, 2, 1, 2);
            connect(apply_[i], &QCheckBox::toggled, this, [this, flag = flags[i]](bool on) {
                *flag = on;
                ShowOwn();
            });
        }
        mirror_ = new QCheckBox(Translate(kTextTextMirror), this);
        grid_->addWidget(mirror_, row_++, 1);
        connect(mirror_, &QCheckBox::clicked, this, [this] { Refresh(); });
    }

    int PreviewLineType() const override
    {
        // A new text previewed from the scratch model is drawn in the line type taken from the
        // current section.
        return scratch_ && !context_.element ? newLineType_ : FormPage::PreviewLineType();
    }

private:
    // A new text is previewed from a text of a drawing of the page's own,
    // in the line type it will be added with; the typed values place it.
    const CElement* PreviewModel() override
    {
        // The scratch document belongs to the page and is dropped at every call. A one-letter text
        // in the chosen font is added to it; fontKind 1 picks the system font and anything else
        // the stroke font. If the add fails, there is no preview.
        scratch_.reset();
        const Section* section = context_.doc ? context_.doc->GetDrawing().GetCurrentSection() : nullptr;
        if (!f_.newText || f_.several || !section)
            return nullptr;
        newLineType_ = section->CurrentLineType();
        scratch_ = std::make_unique<CMorvekDoc>();
        Section& own = *scratch_->GetDrawing().GetCurrentSection();
        const int kind = f_.fontKind == 1 ? TextFontKind::SystemFont : TextFontKind::StrokeFont;
        const auto made = own.AddText2(0.0, 0.0, 10.0, 0.0, 8.0, QStringLiteral("A"), f_.font, 0, kind, newLineType_);
        return made == own.end() ? nullptr : *made;
    }
    void ShowOwn() override
    {
        text_->setText(f_.text);
        text_->setEnabled(f_.TextAndPositionEnabled());
        EnableRow(pick_, f_.TextAndPositionEnabled());
        const bool enabled[] = {f_.HeightEnabled(), f_.WidthEnabled(), f_.AngleEnabled()};
        const bool ticked[] = {f_.applyHeight, f_.applyWidth, f_.applyAngle};
        for (size_t i = 0; i < 3; ++i) {
            edits_[i]->setEnabled(enabled[i]);
            // Apply boxes appear only for several texts. Mirror becomes three-state only for
            // several texts that differ, and any non-zero value other than kMirrorDiffers shows as
            // checked.
            apply_[i]->setVisible(f_.several);
            apply_[i]->setChecked(ticked[i]);
        }
        mirror_->setTristate(f_.several && f_.mirrored == TextFields::kMirrorDiffers);
        mirror_->setCheckState(f_.mirrored == TextFields::kMirrorDiffers ? Qt::PartiallyChecked
                               : f_.mirrored != 0                       ? Qt::Checked
                                                                        : Qt::Unchecked);
    }
    void ReadOwn() override
    {
        // A single text takes the typed string; several keep theirs. A partial check reads back as
        // kMirrorDiffers.
        if (!f_.several)
            f_.text = text_->text();
        f_.mirrored = mirror_->checkState() == Qt::PartiallyChecked ? TextFields::kMirrorDiffers
                      : mirror_->checkState() == Qt::Checked        ? 1
                                                                    : 0;
    }
    void PlaceCopy(WorkingCopy& copy) override
    {
        // Node 0 takes the height point, 1 the base and 2 the end. Mirrored is passed as 1 only
        // when exactly 1, so differing texts preview unmirrored.
        const TextNodePositions p = f_.Nodes();
        (void)copy.Place(0, p.height);
        (void)copy.Place(1, p.base);
        (void)copy.Place(2, p.end);
        if (auto* t = dynamic_cast<CText*>(copy.Element())) {
            t->SetText(f_.text);
            t->SetColour(f_.colour);
            t->SetFont(f_.font);
            t->SetMirrored(f_.mirrored == 1 ? 1 : 0);
        }
        // Unlike the other pages, the update is given the shared common values.
        copy.Update(context_.common, 0.0, 0.0);
    }

    TextFields& f_;
    std::unique_ptr<CMorvekDoc> scratch_;
    int newLineType_ = 0;
    QLineEdit* text_ = nullptr;
    QPushButton* pick_ = nullptr;
    std::array<QLineEdit*, 3> edits_{};
    std::array<QCheckBox*, 3> apply_{};
    QCheckBox* mirror_ = nullptr;
};

ApplyOutcome Outcome(bool changed)
{
    return changed ? ApplyOutcome::Changed : ApplyOutcome::Unchanged;
}

} // namespace

// The page keeps a reference into values, so values must outlive the page.
PropertyPage* MakeCuirPage(PropertyValues& values, QWidget* parent)
{
    return new CuirPage(values.cuir, parent);
}

PropertyPage* MakeBobstAsmPage(PropertyValues& values, QWidget* parent)
{
    return new BobstAsmPage(values.bobst, parent);
}

PropertyPage* MakeDimensionPage(PropertyValues& values, QWidget* parent)
{
    return new DimensionPage(values.dimension, parent);
}

PropertyPage* MakeTextPage(PropertyValues& values, QWidget* parent)
{
    return new TextPage(values.text, parent);
}

void FillCuir(PropertyValues& values, CElement& element)
{
    // Any element of another type leaves values.cuir unchanged.
    if (auto* cuir = dynamic_cast<CCuir*>(&element))
        values.cuir = CuirFields::From(*cuir, *element.GetNodeTable());
}

bool PickCuir(PropertyValues& values, int code, const PickedPoint& point)
{
    // False for other codes tells the caller this page took no point; true also marks the centre
    // as picked.
    if (code != propend::kPickCuirCentre)
        return false;
    values.cuir.centreX.Set(point.x);
    values.cuir.centreY.Set(point.y);
    values.cuir.centrePicked = true;
    return true;
}

QString ValidateCuir(const PropertyValues& values)
{
    return values.cuir.Validate();
}

ApplyOutcome ApplyCuir(PropertyValues& values, PropertyApply& target)
{
    // The radius is remembered before Apply, whatever Apply's outcome.
    target.doc.Remembered().cuirRadius = values.cuir.radius; // the next cuir takes it
    return Outcome(values.cuir.Apply(target.section, target.slot));
}

void FillBobstAsm(PropertyValues& values, CElement& element)
{
    if (auto* assembly = dynamic_cast<CBobstAsm*>(&element))
        values.bobst = BobstAsmFields::ForOne(*assembly, *element.GetNodeTable());
}

bool PickBobstAsm(PropertyValues& values, int code, const PickedPoint& point)
{
    // With several assemblies the pick is refused, matching the closed centre row.
    if (code != propend::kPickBobstCentre || values.bobst.several)
        return false;
    values.bobst.centreX.Set(point.x);
    values.bobst.centreY.Set(point.y);
    values.bobst.centrePicked = true;
    return true;
}

ApplyOutcome ApplyBobstAsm(PropertyValues& values, PropertyApply& target)
{
    return Outcome(values.bobst.Apply(target.section, target.slot));
}

void FillSeveralBobstAsm(PropertyValues& values, const std::vector<CElement*>&)
{
    // The selection is not read here; PreviewModel finds the first selected assembly later.
    values.bobst = BobstAsmFields::ForSeveral();
}

bool ApplySeveralBobstAsm(const PropertyValues& values, CElement& copy)
{
    auto* assembly = dynamic_cast<CBobstAsm*>(&copy);
    // False when the copy is not an assembly, when nothing is set to change, or when ForMember
    // leaves its parameters equal. Only a real change is set and recalculated.
    if (!assembly || !values.bobst.ChangesGroup())
        return false;
    const BobstAsmParams p = values.bobst.ForMember(assembly->GetParams());
    if (p == assembly->GetParams())
        return false;
    assembly->SetParams(p);
    assembly->Recalculate();
    return true;
}

void FillDimension(PropertyValues& values, CElement& element)
{
    if (auto* dimension = dynamic_cast<CMeasure*>(&element))
        values.dimension = DimensionPageFields::From(*dimension, *element.GetNodeTable());
}

bool PickDimension(PropertyValues& values, int code, const PickedPoint& point)
{
    return values.dimension.StorePick(code, point);
}

ApplyOutcome ApplyDimension(PropertyValues& values, PropertyApply& target)
{
    return Outcome(values.dimension.Apply(target.section, target.slot));
}

void FillText(PropertyValues& values, CElement& element)
{
    if (auto* text = dynamic_cast<CText*>(&element))
        values.text = TextFields::ForText(*text, *element.GetNodeTable());
}

bool PickText(PropertyValues& values, int code, const PickedPoint& point)
{
    return values.text.StorePick(code, point);
}

QString ValidateDimension(const PropertyValues& values)
{
    return values.dimension.Validate();
}

QString ValidateText(const PropertyValues& values)
{
    return values.text.Validate();
}

ApplyOutcome ApplyText(PropertyValues& values, PropertyApply& target)
{
    return Outcome(values.text.Apply(target.section, target.slot, &values.common));
}

void FillSeveralText(PropertyValues& values, const std::vector<CElement*>& elements)
{
    // Non-text elements are skipped. With no texts, values.text is left as it was, and the first
    // text's node table is used.
    std::vector<const CText*> texts;
    for (CElement* e : elements)
        if (auto* t = dynamic_cast<CText*>(e))
            texts.push_back(t);
    if (!texts.empty())
        values.text = TextFields::ForSeveral(texts, *texts.front()->GetNodeTable());
}

bool ApplySeveralText(const PropertyValues& values, CElement& copy)
{
    auto* text = dynamic_cast<CText*>(&copy);
    // Each copy is applied on its own; a non-text copy reports no change.
    return text && values.text.ApplyToMember(*text);
}

} // namespace dlg
