/*
 * Builds the arc, ellipse and dimension dialogs over state objects owned by the caller, with
 * shared helpers for number edits, labelled point and value groups at fixed positions, and pick
 * buttons that end the dialog with their own code. Each dialog shows its state in the edits when
 * built and writes the edits back with ReadEdits on OK and on a pick. OK is enabled from a check
 * on that state, and accept asks the document to add the element, leaving the dialog open when it
 * adds nothing. The arc and ellipse dialogs paint a fixed sketch behind their absolutely placed
 * fields, while the dimension dialog uses a grid whose coordinate edits show or hide by the chosen
 * kind.
 */
#include "dlg/construct/ConstructDialogs.h"

#include "dlg/common/NamedWidgets.h"

#include "dlg/common/NumberFields.h"
#include "document/MorvekDoc.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "options/LanguageTable.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace dlg {

namespace {

// Text numbers passed to Translate for the buttons' texts and the captions.
constexpr int kTextOk = 132;
constexpr int kTextCancel = 133;
constexpr int kTextArcCaption = 43;
constexpr int kTextEllipseCaption = 45;
constexpr int kTextDimensionCaption = 175;
// Labels of the arc's and the ellipse's inputs.
constexpr int kTextStartPoint = 2104;
constexpr int kTextEndPoint = 2105;
constexpr int kTextThroughPoint = 2106;
constexpr int kTextCentre = 2107;
constexpr int kTextRadius = 2108;
constexpr int kTextStartAngle = 2109;
constexpr int kTextEndAngle = 2110;
constexpr int kTextSecondAxisPoint = 2111;
constexpr int kTextSecondSemiAxis = 2112;
constexpr int kTextFirstSemiAxis = 2113;
constexpr int kTextFirstAxisPoint = 2114;
constexpr int kTextX = 2115;
constexpr int kTextY = 2116;
// The dimension dialog's captions.
constexpr int kTextSubtype = 303;
constexpr int kTextFirstNode = 304;
constexpr int kTextSecondNode = 305;
constexpr int kTextCentreNode = 857;
constexpr int kTextSelectCircle = 307;
constexpr int kTextPosition = 308;

// The colour of the sketches' guide lines.
const QColor kSketchColour(128, 128, 0);

// A placeholder of -1 means none; any other value is a text number whose translation shows while
// the edit is empty.
QLineEdit* NumberEdit(QWidget* parent, int placeholder = -1)
{
    auto* edit = new QLineEdit(parent);
    MakeDoubleField(edit);
    if (placeholder >= 0)
        edit->setPlaceholderText(Translate(placeholder));
    return edit;
}

// A text that is not a number keeps the value.
void ReadInto(const QLineEdit* edit, double& value)
{
    double read = 0.0;
    // The parsed number is taken only when ReadNumber succeeds; otherwise a blank text sets 0 and
    // any other text, such as 1.2.3, leaves the previous value.
    if (ReadNumber(edit, read))
        value = read;
    else if (edit->text().trimmed().isEmpty())
        value = 0.0;
}

// A value longer than its narrow field (a free point picked anywhere) shows
// from its start: 123.030405412 must not read as 03040541.
void Show(QLineEdit* edit, double value)
{
    // Blocks the edit's signals for this scope so that writing a value back triggers none of its
    // handlers.
    const QSignalBlocker quiet(edit);
    edit->setText(NumberText(value));
    edit->setCursorPosition(0);
}

// The object name Pick<code> is what FindPick matches. With auto-default off, Enter in an edit
// goes to OK and not to a pick button. A click ends the dialog through the virtual done(code),
// which the dialogs override to read their edits first.
QPushButton* MakePickButton(QWidget* parent, QDialog* dialog, int code)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QStringLiteral("Pick%1").arg(code));
    button->setAutoDefault(false);
    button->setFixedWidth(28);
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, code] { dialog->done(code); });
    return button;
}

// A labelled pair of edits (x and y) with a pick button, placed at (x, y).
QWidget* PointGroup(QWidget* parent, int label, QLineEdit*& ex, QLineEdit*& ey, QPushButton* pick, int x, int y)
{
    // The group has a fixed 165 by 48 rectangle at (x, y), with the label spanning two columns
    // over the x and y edits and the pick button, when given, reparented into column 2; ex and ey
    // receive the new edits.
    auto* group = new QWidget(parent);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    grid->addWidget(new QLabel(Translate(label), group), 0, 0, 1, 2);
    ex = NumberEdit(group, kTextX);
    ey = NumberEdit(group, kTextY);
    grid->addWidget(ex, 1, 0);
    grid->addWidget(ey, 1, 1);
    if (pick) {
        pick->setParent(group);
        grid->addWidget(pick, 1, 2);
    }
    group->setGeometry(x, y, 165, 48);
    return group;
}

// A labelled single edit placed at (x, y).
QLineEdit* ValueGroup(QWidget* parent, int label, int x, int y)
{
    // Same placement scheme as PointGroup but 110 by 48 with a single edit; the group itself is
    // owned by parent and only the edit is returned.
    auto* group = new QWidget(parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(Translate(label), group));
    QLineEdit* edit = NumberEdit(group);
    layout->addWidget(edit);
    group->setGeometry(x, y, 110, 48);
    return edit;
}

// ok receives the OK button so that the dialog can enable or disable it; accepted goes to the
// dialog's own accept override, where the element is added.
QDialogButtonBox* OkCancel(QDialog* dialog, QPushButton*& ok)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(Translate(kTextOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(Translate(kTextCancel));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

template <std::size_t N>
QPushButton* FindPick(const std::array<QPushButton*, N>& picks, int code)
{
    // Linear search by object name; an unknown code or a null entry gives nullptr.
    for (QPushButton* pick : picks)
        if (pick && pick->objectName() == QStringLiteral("Pick%1").arg(code))
            return pick;
    return nullptr;
}

// Paints the sketch over the dialog's background.
void PaintSketch(QWidget& dialog, const ConstructionSketch& sketch)
{
    // Drawing order matters: the figure in the text colour, the guides one pixel wide, the thick
    // guides three wide, then the markers as rings filled with the base colour so that they cover
    // the line ends under them. With kMarkerRadius 5 each ring spans an 11 by 11 rectangle.
    QPainter painter(&dialog);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(dialog.palette().windowText().color(), 1));
    painter.drawPath(sketch.figure);
    painter.setPen(QPen(kSketchColour, 1));
    painter.drawPath(sketch.guides);
    painter.setPen(QPen(kSketchColour, 3));
    painter.drawPath(sketch.thickGuides);
    painter.setPen(QPen(dialog.palette().windowText().color(), 1));
    painter.setBrush(dialog.palette().base());
    const int r = ConstructionSketch::kMarkerRadius;
    for (const QPoint& p : sketch.markers)
        painter.drawEllipse(QRect(p - QPoint(r, r), p + QPoint(r, r)));
}

} // namespace

// --- arc ----------------------------------------------------------------------

CArcDlg::CArcDlg(ArcInputs& inputs, CMorvekDoc& doc, QWidget* parent) : QDialog(parent), inputs_(inputs), doc_(doc)
{
    // The size is fixed because every group is placed at absolute coordinates inside it.
    setObjectName(QStringLiteral("ArcDlg"));
    setWindowTitle(Translate(kTextArcCaption));
    setFixedSize(560, 460);
    // The order is Start, End, Centre, Through, so picks_[3] is the through point's button below.
    picks_ = {MakePickButton(this, this, kPickStart), MakePickButton(this, this, kPickEnd),
              MakePickButton(this, this, kPickCentre), MakePickButton(this, this, kPickThrough)};
    // Each point's fields beside its mark, the angles beside their arcs,
    // all clear of the sketch.
    PointGroup(this, kTextStartPoint, edits_[StartX], edits_[StartY], picks_[0], 8, 110);
    PointGroup(this, kTextThroughPoint, edits_[ThroughX], edits_[ThroughY], picks_[3], 192, 110);
    PointGroup(this, kTextEndPoint, edits_[EndX], edits_[EndY], picks_[1], 387, 110);
    PointGroup(this, kTextCentre, edits_[CentreX], edits_[CentreY], picks_[2], 168, 350);
    edits_[RadiusEdit] = ValueGroup(this, kTextRadius, 8, 250);
    edits_[StartAngleEdit] = ValueGroup(this, kTextStartAngle, 8, 340);
    edits_[EndAngleEdit] = ValueGroup(this, kTextEndAngle, 430, 250);
    // The sketch: the arc from the end point counter-clockwise over the
    // through point to the start point about the centre, the radii to its
    // ends, the zero direction and the two angles measured from it.
    const QPointF centre(250, 330);
    const double radius = 150.0;
    // Maps an angle in degrees, counter-clockwise from the right, to a point, negating y because
    // screen y grows downward; at(150, 135) gives about (143.9, 223.9), at(150, 45) about (356.1,
    // 223.9), and at(150, 90) gives (250, 180).
    const auto at = [&](double r, double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return centre + QPointF(r * std::cos(a), -r * std::sin(a));
    };
    const auto box = [&](double r) { return QRectF(centre - QPointF(r, r), centre + QPointF(r, r)); };
    const QPointF start = at(radius, 135.0);
    const QPointF end = at(radius, 45.0);
    // Qt arc angles also run counter-clockwise from three o'clock, so a 90 degree sweep from 45
    // goes from the end point over the top to the start point.
    sketch_.figure.arcMoveTo(box(radius), 45.0);
    sketch_.figure.arcTo(box(radius), 45.0, 90.0);
    sketch_.guides.moveTo(start);
    sketch_.guides.lineTo(centre);
    sketch_.guides.lineTo(end);
    sketch_.guides.moveTo(centre);
    // The zero direction reaches 1.45 times the radius, 217.5 pixels to the right of the centre.
    sketch_.guides.lineTo(centre + QPointF(radius * 1.45, 0));
    // The inner arc of radius 40 sweeps the 135 degrees of the start angle, the one of radius 110
    // the 45 degrees of the end angle.
    sketch_.guides.arcMoveTo(box(40.0), 0.0);
    sketch_.guides.arcTo(box(40.0), 0.0, 135.0);
    sketch_.guides.arcMoveTo(box(110.0), 0.0);
    sketch_.guides.arcTo(box(110.0), 0.0, 45.0);
    sketch_.markers = {start.toPoint(), at(radius, 90.0).toPoint(), end.toPoint(), centre.toPoint()};
    // Each edit's input and the flag the user's typing sets.
    const ArcInputs::Input flagOf[kFieldCount] = {
        ArcInputs::StartAngle, ArcInputs::EndAngle, ArcInputs::Centre,  ArcInputs::Centre,
        ArcInputs::Radius,     ArcInputs::End,      ArcInputs::End,     ArcInputs::Start,
        ArcInputs::Start,      ArcInputs::Through,  ArcInputs::Through,
    };
    // Typing marks that edit's input as given and rechecks OK; the typed number itself reaches
    // inputs_ only when ReadEdits runs in accept or done.
    for (int i = 0; i < kFieldCount; ++i) {
        edits_[i]->setObjectName(QStringLiteral("ArcEdit%1").arg(i));
        const ArcInputs::Input flag = flagOf[i];
        connect(edits_[i], &QLineEdit::textEdited, this, [this, flag] {
            inputs_.Give(flag);
            UpdateOk();
        });
    }
    QDialogButtonBox* buttons = OkCancel(this, ok_);
    buttons->setGeometry(340, 416, 210, 36);
    // The edits show the held inputs before OK is judged on them.
    FillEdits();
    UpdateOk();
}

QPushButton* CArcDlg::PickButton(int code) const
{
    return FindPick(picks_, code);
}

void CArcDlg::ReadEdits()
{
    // The pointers follow the Field enum's order; changing one order without the other writes
    // values into the wrong members.
    double* const values[kFieldCount] = {&inputs_.startAngle, &inputs_.endAngle, &inputs_.cx, &inputs_.cy,
                                         &inputs_.radius,     &inputs_.ex,       &inputs_.ey, &inputs_.sx,
                                         &inputs_.sy,         &inputs_.tx,       &inputs_.ty};
    for (int i = 0; i < kFieldCount; ++i)
        ReadInto(edits_[i], *values[i]);
}

void CArcDlg::FillEdits()
{
    const double values[kFieldCount] = {inputs_.startAngle, inputs_.endAngle, inputs_.cx, inputs_.cy,
                                        inputs_.radius,     inputs_.ex,       inputs_.ey, inputs_.sx,
                                        inputs_.sy,         inputs_.tx,       inputs_.ty};
    for (int i = 0; i < kFieldCount; ++i)
        Show(edits_[i], values[i]);
}

void CArcDlg::UpdateOk()
{
    ok_->setEnabled(HasEnoughInput(inputs_));
}

void CArcDlg::accept()
{
    // Reads first so that both OK and Enter use what was typed; without enough input the dialog
    // simply stays open.
    ReadEdits();
    if (!HasEnoughInput(inputs_))
        return;
    if (AddArcFromInputs(doc_, inputs_)) {
        QDialog::accept();
        return;
    }
    // Nothing was added: inputs_ is shown again, OK rechecked and the parent repainted, and the
    // dialog stays open.
    FillEdits();
    UpdateOk();
    if (parentWidget())
        parentWidget()->update();
}

void CArcDlg::done(int code)
{
    // Every code but Accepted, that is Cancel and each pick code, keeps the typed values; the
    // Accepted path has already read them in accept.
    if (code != QDialog::Accepted)
        ReadEdits();
    QDialog::done(code);
}

void CArcDlg::paintEvent(QPaintEvent* event)
{
    // The base paint runs first so that the sketch lies over the background.
    QDialog::paintEvent(event);
    PaintSketch(*this, sketch_);
}

// --- ellipse --------------------------------------------------------------------

CAddEllipseDlg::CAddEllipseDlg(EllipseState& state, CMorvekDoc& doc, QWidget* parent)
    : QDialog(parent), state_(state), doc_(doc)
{
    setObjectName(QStringLiteral("EllipseDlg"));
    setWindowTitle(Translate(kTextEllipseCaption));
    setFixedSize(600, 400);
    // Opens the state before FillEdits shows its values.
    state_.Open();
    // The order is Axis, Side, Centre: the second axis point uses picks_[0], the first axis point
    // picks_[1].
    picks_ = {MakePickButton(this, this, kPickAxis), MakePickButton(this, this, kPickSide),
              MakePickButton(this, this, kPickCentre)};
    // Each point's fields beside its end of the axes, the lengths beside
    // their halves, all clear of the sketch.
    PointGroup(this, kTextSecondAxisPoint, edits_[AxisX], edits_[AxisY], picks_[0], 188, 50);
    PointGroup(this, kTextCentre, edits_[CentreX], edits_[CentreY], picks_[2], 188, 215);
    PointGroup(this, kTextFirstAxisPoint, edits_[SideX], edits_[SideY], picks_[1], 415, 176);
    edits_[Second] = ValueGroup(this, kTextSecondSemiAxis, 20, 130);
    edits_[First] = ValueGroup(this, kTextFirstSemiAxis, 415, 240);
    edits_[Rotation] = ValueGroup(this, kTextEllipseRotation, 20, 240);
    // The sketch: the ellipse, its two half axes from the centre, and the
    // quarter between their ends drawn thick.
    const QRectF ellipse(QPointF(140, 110), QPointF(400, 290));
    const QPointF centre = ellipse.center();
    sketch_.guides.addEllipse(ellipse);
    // The horizontal half axis runs from (400, 200) to the centre, then the vertical one up to
    // (270, 110).
    sketch_.guides.moveTo(ellipse.right(), centre.y());
    sketch_.guides.lineTo(centre);
    sketch_.guides.lineTo(centre.x(), ellipse.top());
    // The sweep from 0 to 90 degrees is the quarter between the right end and the top end of those
    // half axes.
    sketch_.thickGuides.arcMoveTo(ellipse, 0.0);
    sketch_.thickGuides.arcTo(ellipse, 0.0, 90.0);
    for (int i = 0; i < kFieldCount; ++i) {
        edits_[i]->setObjectName(QStringLiteral("EllipseEdit%1").arg(i));
        // Unlike the arc dialog, each keystroke reads every edit into state_.values, so
        // EllipseOkEnabled judges the typed numbers.
        connect(edits_[i], &QLineEdit::textEdited, this, [this] {
            ReadEdits();
            UpdateOk();
        });
    }
    QDialogButtonBox* buttons = OkCancel(this, ok_);
    buttons->setGeometry(380, 356, 210, 36);
    FillEdits();
    UpdateOk();
}

QPushButton* CAddEllipseDlg::PickButton(int code) const
{
    return FindPick(picks_, code);
}

void CAddEllipseDlg::ReadEdits()
{
    EllipseValues& v = state_.values;
    double* const values[kFieldCount] = {&v.axisX, &v.axisY, &v.second, &v.cx, &v.cy,
                                         &v.first, &v.sideX, &v.sideY,  &v.rotation};
    for (int i = 0; i < kFieldCount; ++i)
        ReadInto(edits_[i], *values[i]);
}

void CAddEllipseDlg::FillEdits()
{
    const EllipseValues& v = state_.values;
    const double values[kFieldCount] = {v.axisX, v.axisY, v.second, v.cx, v.cy, v.first, v.sideX, v.sideY, v.rotation};
    for (int i = 0; i < kFieldCount; ++i)
        Show(edits_[i], values[i]);
}

void CAddEllipseDlg::UpdateOk()
{
    ok_->setEnabled(EllipseOkEnabled(state_.values));
}

void CAddEllipseDlg::accept()
{
    // When nothing is added the held values are shown again, OK is rechecked and the dialog stays
    // open.
    ReadEdits();
    if (!AddEllipseFromValues(doc_, state_)) {
        FillEdits();
        UpdateOk();
        return;
    }
    QDialog::accept();
}

void CAddEllipseDlg::done(int code)
{
    // Only pick codes read here, though the edits were already read on each keystroke.
    if (code != QDialog::Accepted && code != QDialog::Rejected)
        ReadEdits();
    QDialog::done(code);
}

void CAddEllipseDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    PaintSketch(*this, sketch_);
}

// --- dimension ------------------------------------------------------------------

CAddMeasureDlg::CAddMeasureDlg(DimensionState& state, CMorvekDoc& doc, QWidget* parent)
    : QDialog(parent), state_(state), doc_(doc)
{
    // Has no fixed size; the grid and the button box lay the dialog out.
    setObjectName(QStringLiteral("DimensionDlg"));
    setWindowTitle(Translate(kTextDimensionCaption));
    state_.Open();
    auto* grid = new QGridLayout;
    kind_ = new QComboBox(this);
    // Each item carries its kind as data, which ReadEdits and the initial selection use.
    for (const DimensionItem& item : kDimensionItems)
        kind_->addItem(Translate(item.text), item.kind);
    grid->addWidget(new QLabel(Translate(kTextSubtype), this), 0, 0);
    grid->addWidget(kind_, 0, 1, 1, 3);
    picks_ = {MakePickButton(this, this, kPickFirst), MakePickButton(this, this, kPickSecond),
              MakePickButton(this, this, kPickCentre), MakePickButton(this, this, kPickPosition),
              MakePickButton(this, this, kPickCircle)};
    // Rows 0 to 2 are the first, second and centre node with a read-only name edit; row 3, the
    // position, has coordinates and a pick button but no name. Row r uses coords_ 2r and 2r+1 and
    // picks_[r].
    const int rowLabels[4] = {kTextFirstNode, kTextSecondNode, kTextCentreNode, kTextPosition};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(new QLabel(Translate(rowLabels[row]), this), row + 1, 0);
        if (row < 3) {
            names_[row] = new QLineEdit(this);
            names_[row]->setReadOnly(true);
            grid->addWidget(names_[row], row + 1, 1);
        }
        coords_[2 * row] = NumberEdit(this, kTextX);
        coords_[2 * row + 1] = NumberEdit(this, kTextY);
        grid->addWidget(coords_[2 * row], row + 1, 2);
        grid->addWidget(coords_[2 * row + 1], row + 1, 3);
        grid->addWidget(picks_[row], row + 1, 4);
    }
    circle_ = new QLineEdit(this);
    circle_->setReadOnly(true);
    grid->addWidget(new QLabel(Translate(kTextSelectCircle), this), 5, 0);
    grid->addWidget(circle_, 5, 1, 1, 3);
    grid->addWidget(picks_[4], 5, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(OkCancel(this, ok_));

    const int index = kind_->findData(state_.kind);
    // A held kind with no item falls back to the kDimAligned item; this runs before the signal is
    // connected at 440, so OnKindChanged is called explicitly at the end instead.
    kind_->setCurrentIndex(index >= 0 ? index : kind_->findData(kDimAligned));
    // The names of the picked nodes and the circle held.
    const DimensionNodePick* picks[3] = {&state_.first, &state_.second, &state_.centre};
    NodeTable& nodes = doc_.GetDrawing().Nodes();
    // A node index outside 0 to GetCount()-1, such as -1, leaves the name empty.
    for (int i = 0; i < 3; ++i) {
        const int node = picks[i]->node;
        const CNodePoint* point = node >= 0 && node < nodes.GetCount() ? nodes.GetNode(node) : nullptr;
        names_[i]->setText(point ? point->GetName() : QString());
    }
    circle_->setText(state_.HasCircle() ? Translate(kTextCircleHeld) : QString());
    for (QLineEdit* shown : {names_[0], names_[1], names_[2], circle_})
        WidenToText(shown);
    const double values[8] = {state_.first.x,  state_.first.y,  state_.second.x, state_.second.y,
                              state_.centre.x, state_.centre.y, state_.posX,     state_.posY};
    for (int i = 0; i < 8; ++i)
        Show(coords_[i], values[i]);
    connect(kind_, &QComboBox::currentIndexChanged, this, &CAddMeasureDlg::OnKindChanged);
    // Only the point and centre coordinates react to typing; the position edits are read later by
    // OnKindChanged, accept or done.
    for (int i = 0; i < 6; ++i) {
        connect(coords_[i], &QLineEdit::textEdited, this, [this] {
            ReadEdits();
            ok_->setEnabled(DimensionOkEnabled(state_));
        });
    }
    // Applies the enabling rules for the initial kind and sets OK.
    OnKindChanged();
}

QPushButton* CAddMeasureDlg::PickButton(int code) const
{
    return FindPick(picks_, code);
}

void CAddMeasureDlg::ReadEdits()
{
    double* const values[8] = {&state_.first.x,  &state_.first.y,  &state_.second.x, &state_.second.y,
                               &state_.centre.x, &state_.centre.y, &state_.posX,     &state_.posY};
    for (int i = 0; i < 8; ++i)
        ReadInto(coords_[i], *values[i]);
    // A point's coordinates typed over: no longer the picked node's.
    DimensionNodePick* const picks[3] = {&state_.first, &state_.second, &state_.centre};
    for (int i = 0; i < 3; ++i) {
        // isModified is set by the user's typing and cleared by setText, so a point whose x or y
        // was typed loses its node: node -1, companion 0, typed, and its name cleared.
        if (!coords_[2 * i]->isModified() && !coords_[2 * i + 1]->isModified())
            continue;
        picks[i]->node = -1;
        picks[i]->companion = 0;
        picks[i]->typed = true;
        names_[i]->clear();
    }
    // The kind travels as the item's data: two items may read alike.
    const QVariant kind = kind_->currentData();
    // With no current item the held kind stays.
    if (kind.isValid())
        state_.kind = kind.toInt();
}

void CAddMeasureDlg::OnKindChanged()
{
    // Reads first so that switching kind keeps typed coordinates. The position row is left as it
    // is for every kind.
    ReadEdits();
    const DimensionControls c = ControlsFor(state_.kind);
    for (int i : {0, 1}) {
        picks_[i]->setEnabled(c.points);
        names_[i]->setEnabled(c.points);
    }
    for (int i : {0, 1, 2, 3}) {
        coords_[i]->setEnabled(c.pointCoords);
        coords_[i]->setVisible(c.pointCoords);
    }
    picks_[2]->setEnabled(c.centre);
    names_[2]->setEnabled(c.centre);
    for (int i : {4, 5}) {
        coords_[i]->setEnabled(c.centreCoords);
        coords_[i]->setVisible(c.centreCoords);
    }
    picks_[4]->setEnabled(c.circle);
    circle_->setEnabled(c.circle);
    ok_->setEnabled(DimensionOkEnabled(state_));
}

void CAddMeasureDlg::accept()
{
    ReadEdits();
    // When nothing is added the dialog stays open without showing the state again.
    if (!AddDimensionFromState(doc_, state_))
        return;
    QDialog::accept();
}

void CAddMeasureDlg::done(int code)
{
    // Only pick codes read here; OK reads in accept and Cancel reads nothing.
    if (code != QDialog::Accepted && code != QDialog::Rejected)
        ReadEdits();
    QDialog::done(code);
}

} // namespace dlg
