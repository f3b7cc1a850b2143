/*
 * Provides the line, arc and ellipse pages on a shared GeometryPage base. The base builds rows of
 * point fields with pick buttons, value rows, and extensions with spin arrows, beside a preview of
 * a working copy of the element. Begin copies the context, resets the extensions unless returning
 * from a pick, rebuilds the preview and makes the working copy. Each edit calls Refresh, which
 * reads every field into the shared values, lets the subclass place the copy's nodes, updates the
 * copy with the extensions, shows derived values and redraws. Pick and conversion buttons read the
 * fields before ending the sheet with their code.
 */
#include "dlg/properties/GeometryPages.h"

#include "dlg/common/NamedWidgets.h"

#include "dlg/common/NumberFields.h"
#include "dlg/properties/PropertyPages.h"
#include "dlg/properties/PropertyPreview.h"
#include "forms/properties/WorkingCopy.h"
#include "document/MorvekDoc.h"
#include "element/Element.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dlg {

namespace {

// Labels: line start, end, length, angle; arc start, end, centre, radius,
// length, to ellipse; ellipse start, end, centre, angle, radius 1, radius 2,
// length, number of arcs.
constexpr int kTextLineStart = 205;
constexpr int kTextLineEnd = 206;
constexpr int kTextLineLength = 207;
constexpr int kTextLineAngle = 238;
constexpr int kTextArcStart = 209;
constexpr int kTextArcEnd = 210;
constexpr int kTextArcCentre = 211;
constexpr int kTextArcRadius = 212;
constexpr int kTextArcLength = 213;
constexpr int kTextArcToEllipse = 680;
constexpr int kTextEllipseStart = 214;
constexpr int kTextEllipseEnd = 215;
constexpr int kTextEllipseCentre = 216;
constexpr int kTextEllipseAngle = 217;
constexpr int kTextEllipseRadius1 = 218;
constexpr int kTextEllipseRadius2 = 219;
constexpr int kTextEllipseLength = 220;
constexpr int kTextEllipseArcs = 683;
constexpr int kMaxArcs = 19;

// Formats with three decimals in a width of seven, then trims the padding, e.g. 3.14159 becomes "
// 3.142" and then 3.142.
QString Shown(double v)
{
    return platform::cformat("%7.3f", v).trimmed();
}

} // namespace

GeometryPage::GeometryPage(PropertyValues& values, QWidget* parent) : PropertyPage(parent), values_(values)
{
    auto* layout = new QHBoxLayout(this);
    auto* fields = new QWidget(this);
    grid_ = new QGridLayout(fields);
    layout->addWidget(fields);
    // This first preview has no options; Begin replaces it with one built from the context's
    // options.
    preview_ = new PropertyPreview(*this, nullptr, this);
    layout->addWidget(preview_, 1);
}

GeometryPage::~GeometryPage() = default;

void GeometryPage::AddPointRow(int label, PagePoint& point, int pickCode, int marker)
{
    auto* x = new QLineEdit(this);
    auto* y = new QLineEdit(this);
    WidenForNumber(x);
    WidenForNumber(y);
    MakeDoubleField(x);
    MakeDoubleField(y);
    auto* pick = new QPushButton(QStringLiteral("..."), this);
    // The pick button is named after its code, so each point's button can be told apart.
    pick->setObjectName(QStringLiteral("pick%1").arg(pickCode));
    pick->setAutoDefault(false);
    grid_->addWidget(new QLabel(Translate(label), this), row_, 0);
    grid_->addWidget(x, row_, 1);
    grid_->addWidget(y, row_, 2);
    grid_->addWidget(pick, row_, 3);
    ++row_;
    // Both fields carry the point's marker. On focus, eventFilter highlights that marker in the
    // preview, and typing refreshes it.
    for (QLineEdit* e : {x, y}) {
        e->setProperty("marker", marker);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this] { Refresh(); });
    }
    // The fields are read before the sheet ends with the pick code, so what was typed is still in
    // the values when the pick returns.
    connect(pick, &QPushButton::clicked, this, [this, pickCode] {
        ReadFields();
        EndSheet(pickCode);
    });
    // The row holds a pointer into the shared values it edits, used by ShowFields and ReadFields.
    points_.push_back({&point, x, y, pick, marker});
}

QLineEdit* GeometryPage::AddValueRow(int label, bool editable)
{
    auto* edit = new QLineEdit(this);
    WidenForNumber(edit);
    // Value rows are read-only unless editable. The ellipse's editable rows get their number
    // input, marker and refresh from the ellipse page itself.
    edit->setReadOnly(!editable);
    grid_->addWidget(new QLabel(Translate(label), this), row_, 0);
    grid_->addWidget(edit, row_, 1);
    ++row_;
    // ShownEdit indexes value rows in the order they were added.
    shown_.push_back(edit);
    return edit;
}

void GeometryPage::AddExtensionRow(int label, Extension& extension, int marker)
{
    auto* edit = new QLineEdit(this);
    WidenForNumber(edit);
    MakeDoubleField(edit);
    auto* up = new QPushButton(QStringLiteral("▲"), this);
    auto* down = new QPushButton(QStringLiteral("▼"), this);
    up->setAutoDefault(false);
    down->setAutoDefault(false);
    grid_->addWidget(new QLabel(Translate(label), this), row_, 0);
    grid_->addWidget(edit, row_, 1);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(up);
    arrows->addWidget(down);
    grid_->addLayout(arrows, row_, 2);
    ++row_;
    edit->setProperty("marker", marker);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this] { Refresh(); });
    // Each arrow spins the extension by one click up or down. The fields are read first so Spin
    // starts from the typed value, then the fields are shown again and the preview refreshed.
    for (auto [button, clicks] : {std::pair{up, 1}, std::pair{down, -1}}) {
        // The init-capture copies the structured binding, which a plain capture could not name
        // before C++20. The extension is captured by reference into the shared values.
        connect(button, &QPushButton::clicked, this, [this, &extension, clicks = clicks] {
            ReadFields();
            extension.Spin(clicks);
            ShowFields();
            Refresh();
        });
    }
    extensions_.push_back({&extension, edit, up, down, marker});
}

void GeometryPage::AddConversion(int text, const QString& name, int code)
{
    auto* convert = new QPushButton(Translate(text), this);
    convert->setObjectName(name);
    convert->setAutoDefault(false);
    grid_->addWidget(convert, row_++, 0, 1, 4);
    connect(convert, &QPushButton::clicked, this, [this, code] {
        ReadFields();
        // With a document in the context, a modify state is begun on it before the sheet ends with
        // the conversion code; the call's result is discarded.
        if (context_ && context_->doc)
            (void)context_->doc->BeginModifyState(0, true);
        EndSheet(code);
    });
}

void GeometryPage::Begin(const PropertyContext& context)
{
    // The context is copied, and context_ points at that copy, so later reads do not depend on the
    // caller's object.
    contextCopy_ = context;
    context_ = &contextCopy_;
    highlighted_ = -1;
    // The extensions start at 0 with every run (the fill clears them); back
    // from a pick they keep what was typed.
    if (!context.afterPick)
        for (ExtensionRow& r : extensions_)
            r.extension->value = 0.0;
    // The preview is rebuilt each run to take the context's options. Deleting the old widget also
    // takes it out of the layout.
    delete preview_;
    preview_ = new PropertyPreview(*this, context.options, this);
    layout()->addWidget(preview_);
    static_cast<QHBoxLayout*>(layout())->setStretchFactor(preview_, 1);
    // Without an element there is no working copy: the preview shows nothing and Refresh skips
    // node placement.
    copy_ = context.element ? std::make_unique<WorkingCopy>(*context.element) : nullptr;
    // The fields are filled before Refresh reads them back, so the working copy is updated from
    // the values as given.
    ShowFields();
    Refresh();
}

void GeometryPage::End()
{
    // Dropping the working copy makes PreviewElement and PreviewMarkers return nothing until the
    // next Begin.
    copy_.reset();
}

CElement* GeometryPage::PreviewElement()
{
    return copy_ ? copy_->Element() : nullptr;
}

std::vector<die::coord> GeometryPage::PreviewMarkers() const
{
    return copy_ ? copy_->Markers() : std::vector<die::coord>{};
}

int GeometryPage::PreviewLineType() const
{
    return values_.common.lineType;
}

QLineEdit* GeometryPage::PointEdit(int point, int axis) const
{
    const PointRow& r = points_.at(static_cast<size_t>(point));
    return axis == 0 ? r.x : r.y;
}

QLineEdit* GeometryPage::ShownEdit(int i) const
{
    return shown_.at(static_cast<size_t>(i));
}

QLineEdit* GeometryPage::ExtensionEdit(int i) const
{
    return extensions_.at(static_cast<size_t>(i)).edit;
}

QPushButton* GeometryPage::SpinButton(int extension, bool up) const
{
    const ExtensionRow& r = extensions_.at(static_cast<size_t>(extension));
    return up ? r.up : r.down;
}

QPushButton* GeometryPage::PickButton(int point) const
{
    return points_.at(static_cast<size_t>(point)).pick;
}

void GeometryPage::ShowFields()
{
    // The flag makes Refresh return at once while the fields are being filled.
    showing_ = true;
    for (PointRow& r : points_) {
        r.x->setText(NumberText(r.point->x));
        r.y->setText(NumberText(r.point->y));
    }
    for (ExtensionRow& r : extensions_)
        r.edit->setText(NumberText(r.extension->value));
    showing_ = false;
}

void GeometryPage::ReadFields()
{
    // Text that is no number reads as 0, as the pages always did.
    for (PointRow& r : points_)
        r.point->Set(NumberOrZero(r.x), NumberOrZero(r.y));
    for (ExtensionRow& r : extensions_)
        r.extension->value = NumberOrZero(r.edit);
    ReadOwnFields();
}

void GeometryPage::Refresh()
{
    if (showing_)
        return;
    // All fields are read first, so the copy follows what is on screen. A page without extension
    // rows passes 0 for both ends, and a missing context passes no common values.
    ReadFields();
    if (copy_) {
        PlaceNodes(*copy_);
        copy_->Update(context_ ? context_->common : nullptr, atStart_ ? atStart_->value : 0.0,
                      atEnd_ ? atEnd_->value : 0.0);
    }
    ShowDerived();
    preview_->update();
    PreviewChanged();
}

void GeometryPage::SetHighlight(int marker)
{
    if (highlighted_ == marker)
        return;
    // The redraw happens only when the highlighted marker changes; -1 means none.
    highlighted_ = marker;
    preview_->update();
}

bool GeometryPage::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a field clears the highlight. The event is then handed to the base filter in every
    // case.
    if (event->type() == QEvent::FocusIn)
        SetHighlight(watched->property("marker").toInt());
    else if (event->type() == QEvent::FocusOut)
        SetHighlight(-1);
    return PropertyPage::eventFilter(watched, event);
}

void GeometryPage::showEvent(QShowEvent* event)
{
    PropertyPage::showEvent(event);
    // The page refreshes only after Begin has set a context, so showing it before its first run
    // does nothing.
    if (context_)
        Refresh();
}

namespace {

class LinePage : public GeometryPage {
public:
    LinePage(PropertyValues& values, QWidget* parent) : GeometryPage(values, parent)
    {
        setObjectName(QStringLiteral("PropLinePage"));
        LinePageValues& v = values.line;
        // Markers 0 and 1 tie each end point to the extension at the same end, so focus on either
        // one highlights the same marker.
        AddPointRow(kTextLineStart, v.start, propend::kPickLineStart, 0);
        AddPointRow(kTextLineEnd, v.end, propend::kPickLineEnd, 1);
        length_ = AddValueRow(kTextLineLength, false);
        AddExtensionRow(kTextExtensionStart, v.atStart, 0);
        AddExtensionRow(kTextExtensionEnd, v.atEnd, 1);
        angle_ = AddValueRow(kTextLineAngle, false);
        atStart_ = &v.atStart;
        atEnd_ = &v.atEnd;
    }
    int CaptionTextId() const override { return kTextCaptionLine; }

protected:
    void PlaceNodes(WorkingCopy& copy) override { PlaceLine(copy, values_.line); }
    void ShowDerived() override
    {
        // The length uses the page's trimmed three-decimal format and the angle two decimals.
        length_->setText(Shown(values_.line.Length()));
        angle_->setText(platform::cformat("%.2f", values_.line.AngleDegrees()));
    }

private:
    QLineEdit* length_ = nullptr;
    QLineEdit* angle_ = nullptr;
};

class ArcPage : public GeometryPage {
public:
    ArcPage(PropertyValues& values, QWidget* parent) : GeometryPage(values, parent)
    {
        setObjectName(QStringLiteral("PropArcPage"));
        ArcPageValues& v = values.arc;
        AddPointRow(kTextArcStart, v.start, propend::kPickArcStart, 0);
        AddPointRow(kTextArcEnd, v.end, propend::kPickArcEnd, 1);
        // The centre gets marker 2, which no extension shares.
        AddPointRow(kTextArcCentre, v.centre, propend::kPickArcCentre, 2);
        radius_ = AddValueRow(kTextArcRadius, false);
        length_ = AddValueRow(kTextArcLength, false);
        AddExtensionRow(kTextExtensionStart, v.atStart, 0);
        AddExtensionRow(kTextExtensionEnd, v.atEnd, 1);
        atStart_ = &v.atStart;
        atEnd_ = &v.atEnd;
        AddConversion(kTextArcToEllipse, QStringLiteral("ArcToEllipse"), propend::kArcToEllipse);
    }
    int CaptionTextId() const override { return kTextCaptionArc; }

protected:
    void PlaceNodes(WorkingCopy& copy) override { PlaceArc(copy, values_.arc); }
    void ShowDerived() override
    {
        // The radius is recomputed from the current points before it is shown.
        values_.arc.UpdateRadius();
        radius_->setText(Shown(values_.arc.radius));
        length_->setText(Shown(values_.arc.Length()));
    }

private:
    QLineEdit* radius_ = nullptr;
    QLineEdit* length_ = nullptr;
};

class EllipsePage : public GeometryPage {
public:
    EllipsePage(PropertyValues& values, QWidget* parent) : GeometryPage(values, parent)
    {
        setObjectName(QStringLiteral("PropEllipsePage"));
        EllipsePageValues& v = values.ellipse;
        AddPointRow(kTextEllipseStart, v.start, propend::kPickEllipseStart, 0);
        AddPointRow(kTextEllipseEnd, v.end, propend::kPickEllipseEnd, 1);
        AddPointRow(kTextEllipseCentre, v.centre, propend::kPickEllipseCentre, 2);
        radius1_ = AddValueRow(kTextEllipseRadius1, true);
        radius2_ = AddValueRow(kTextEllipseRadius2, true);
        angle_ = AddValueRow(kTextEllipseAngle, true);
        // The editable radius and angle rows get number input, a marker and refresh on typing. The
        // angle shares marker 3 with the first radius.
        for (auto [edit, marker] : {std::pair{radius1_, 3}, std::pair{radius2_, 4}, std::pair{angle_, 3}}) {
            MakeDoubleField(edit);
            edit->setProperty("marker", marker);
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textEdited, this, [this] { Refresh(); });
        }
        length_ = AddValueRow(kTextEllipseLength, false);
        AddExtensionRow(kTextExtensionStart, v.atStart, 0);
        AddExtensionRow(kTextExtensionEnd, v.atEnd, 1);
        atStart_ = &v.atStart;
        atEnd_ = &v.atEnd;
        arcs_ = new QComboBox(this);
        arcs_->setObjectName(QStringLiteral("ArcCount"));
        // Item i carries i as its data, 0 to kMaxArcs, so the index set in Begin equals the arc
        // count.
        for (int i = 0; i <= kMaxArcs; ++i)
            arcs_->addItem(QString::number(i), i);
        grid_->addWidget(new QLabel(Translate(kTextEllipseArcs), this), row_, 0);
        grid_->addWidget(arcs_, row_++, 1);
        AddConversion(kTextConvertToArcs, QStringLiteral("EllipseToArcs"), propend::kEllipseToArcs);
    }
    int CaptionTextId() const override { return kTextCaptionEllipse; }
    void Begin(const PropertyContext& context) override
    {
        // The arc count returns to its default on every run. The radius and angle fields are
        // filled before the base Begin, because ShowFields does not fill them and Refresh reads
        // them back.
        values_.ellipse.arcs = EllipsePageValues::kDefaultArcs;
        arcs_->setCurrentIndex(EllipsePageValues::kDefaultArcs);
        radius1_->setText(NumberText(values_.ellipse.radius1));
        radius2_->setText(NumberText(values_.ellipse.radius2));
        angle_->setText(NumberText(values_.ellipse.angle));
        GeometryPage::Begin(context);
    }

protected:
    void ReadOwnFields() override
    {
        EllipsePageValues& v = values_.ellipse;
        // Text that is no number reads as 0, as in the shared fields. The arc count comes from the
        // combo item's data.
        v.radius1 = NumberOrZero(radius1_);
        v.radius2 = NumberOrZero(radius2_);
        v.angle = NumberOrZero(angle_);
        v.arcs = arcs_->currentData().toInt();
    }
    void PlaceNodes(WorkingCopy& copy) override { PlaceEllipse(copy, values_.ellipse); }
    void ShowDerived() override
    {
        // Without a working copy the length field stays empty.
        length_->setText(copy_ ? Shown(EllipseLength(*copy_, values_.ellipse)) : QString());
    }

private:
    QLineEdit* radius1_ = nullptr;
    QLineEdit* radius2_ = nullptr;
    QLineEdit* angle_ = nullptr;
    QLineEdit* length_ = nullptr;
    QComboBox* arcs_ = nullptr;
};

} // namespace

PropertyPage* MakeLinePage(PropertyValues& values, QWidget* parent)
{
    return new LinePage(values, parent);
}

PropertyPage* MakeArcPage(PropertyValues& values, QWidget* parent)
{
    return new ArcPage(values, parent);
}

PropertyPage* MakeEllipsePage(PropertyValues& values, QWidget* parent)
{
    return new EllipsePage(values, parent);
}

} // namespace dlg
