/*
 * Implements the polygon and rectangle dialogs over the value types of ShapeSizes. The polygon
 * dialog shows an edge count in a clamping spin box, a read-only angle recomputed from that count,
 * three alternative sizes where typing one zeroes the others, a rotation and a select box. OK is
 * enabled while HasPolygonSize accepts the values, and accept stores them through StorePolygon.
 * The rectangle dialog loads its last values from the options and enables OK while
 * HasRectangleSize holds. It re-checks only when the width or height changes, stores the values on
 * OK, and paints a fixed sketch above its fields.
 */
#include "dlg/construct/ShapeDialogs.h"

#include "dlg/common/DialogButtons.h"
#include "dlg/common/NumberFields.h"

#include "options/LanguageTable.h"
#include "platform/CFormat.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace dlg {

namespace {

// Language texts of the captions.
constexpr int kTextEdges = 594;
constexpr int kTextAngle = 595;
constexpr int kTextSide = 596;
constexpr int kTextShorterDiagonal = 597;
constexpr int kTextLongerDiagonal = 598;
constexpr int kTextRotation = 599;
constexpr int kTextSelect = 600;
constexpr int kTextPolygonTitle = 640;
constexpr int kTextRectWidth = 237;
constexpr int kTextRectHeight = 236;
constexpr int kTextRectRadius = 50;
constexpr int kTextRectAngle = 217;

QString Number(double value)
{
    // Always three decimals: 12.5 shows as 12.500.
    return platform::cformat("%.3f", value);
}

double Read(const QLineEdit* edit)
{
    return platform::wtof(edit->text());
}

// A number field that takes no decimal comma: the size is the text's
// leading number, and a 12,5 shown would give 12.
QLineEdit* Field(QWidget* parent, const QString& name, double value)
{
    auto* edit = new QLineEdit(Number(value), parent);
    edit->setObjectName(name);
    MakeDoubleField(edit);
    return edit;
}

// The edge count: a number typed outside 3 .. 50 is taken and held to the
// nearest end (2 gives 3, 60 gives 50) instead of being refused keystroke
// by keystroke or dropped for the last value.
class EdgeCountBox : public QSpinBox {
public:
    explicit EdgeCountBox(QWidget* parent) : QSpinBox(parent) { setCorrectionMode(CorrectToNearestValue); }

    QValidator::State validate(QString& text, int& pos) const override
    {
        // QSpinBox::validate marks an out-of-range number such as 60 as Invalid, which would block
        // that keystroke. Any text that parses as an int is downgraded to Intermediate so it can
        // be typed and corrected later. Text that is not a number keeps the base verdict.
        const QValidator::State state = QSpinBox::validate(text, pos);
        bool number = false;
        (void)text.trimmed().toInt(&number);
        return state == QValidator::Invalid && number ? QValidator::Intermediate : state;
    }
    void fixup(QString& text) const override
    {
        // The base fixup runs first. A text that still parses as an int is then clamped to the
        // current range, so 0 becomes the minimum.
        QSpinBox::fixup(text);
        bool number = false;
        const int typed = text.trimmed().toInt(&number);
        if (number)
            text = QString::number(std::clamp(typed, minimum(), maximum()));
    }
};

} // namespace

// The fields get their texts in the initialisers, while ok_ is still null. Their textChanged
// signals are connected only after ok_ is set, so OnSizeChanged never sees a null button.
CPolygonDlg::CPolygonDlg(COptions& options, const PolygonValues& values, QWidget* parent)
    : QDialog(parent), options_(options), edges_(new EdgeCountBox(this)),
      angle_(Field(this, QStringLiteral("Edit1027"), 0.0)),
      side_(Field(this, QStringLiteral("Edit1093"), values.sideLength)),
      shorter_(Field(this, QStringLiteral("Edit1095"), values.shorterDiagonal)),
      longer_(Field(this, QStringLiteral("Edit1156"), values.longerDiagonal)),
      rotation_(Field(this, QStringLiteral("Edit1072"), values.rotation)), select_(new QCheckBox(Translate(kTextSelect), this)),
      ok_(nullptr)
{
    setObjectName(QStringLiteral("PolygonDlg"));
    setWindowTitle(Translate(kTextPolygonTitle));
    edges_->setObjectName(QStringLiteral("Edit1026"));
    // The range is set before the value so the stored count is not cut to QSpinBox's default range
    // of 0 to 99.
    edges_->setRange(PolygonValues::kMinEdges, PolygonValues::kMaxEdges);
    edges_->setValue(ClampEdges(values.edges));
    // The angle is derived from the edge count alone, so it is read-only.
    angle_->setReadOnly(true);
    select_->setChecked(values.select);
    auto* form = new QFormLayout;
    form->addRow(Translate(kTextEdges), edges_);
    form->addRow(Translate(kTextAngle), angle_);
    form->addRow(Translate(kTextSide), side_);
    form->addRow(Translate(kTextShorterDiagonal), shorter_);
    form->addRow(Translate(kTextLongerDiagonal), longer_);
    form->addRow(Translate(kTextRotation), rotation_);
    form->addRow(select_);
    QDialogButtonBox* buttons = OkCancelButtons(this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(edges_, &QSpinBox::valueChanged, this, &CPolygonDlg::OnEdgesChanged);
    for (QLineEdit* size : {side_, shorter_, longer_}) {
        // textChanged also fires for programmatic changes, so the zeroing done below re-checks OK
        // as well.
        connect(size, &QLineEdit::textChanged, this, &CPolygonDlg::OnSizeChanged);
        // The three give one size: the one typed is the one taken, so the
        // others no longer show a size the polygon would not get.
        connect(size, &QLineEdit::textEdited, this, [this, size] {
            // setText does not emit textEdited, so zeroing the other two fields never cascades
            // back into clearing the field just typed.
            for (QLineEdit* other : {side_, shorter_, longer_}) {
                if (other != size)
                    other->setText(Number(0.0));
            }
        });
    }
    // Both handlers run once so the angle and OK's state match the initial values before the
    // dialog shows.
    OnEdgesChanged();
    OnSizeChanged();
}

PolygonValues CPolygonDlg::Values() const
{
    PolygonValues values;
    values.edges = ClampEdges(edges_->value());
    values.sideLength = Read(side_);
    values.shorterDiagonal = Read(shorter_);
    values.longerDiagonal = Read(longer_);
    values.rotation = Read(rotation_);
    values.select = select_->isChecked();
    return values;
}

void CPolygonDlg::OnEdgesChanged()
{
    angle_->setText(Number(InteriorAngle(edges_->value())));
}

void CPolygonDlg::OnSizeChanged()
{
    // Reads every field through Values, so OK reflects whichever size change came last.
    ok_->setEnabled(HasPolygonSize(Values()));
}

void CPolygonDlg::accept()
{
    edges_->interpretText(); // a count still being typed counts
    // StorePolygon has the final say; when it refuses, the dialog stays open.
    if (!StorePolygon(options_, Values()))
        return;
    QDialog::accept();
}

CRectangleDlg::CRectangleDlg(COptions& options, QWidget* parent) : QDialog(parent), options_(options)
{
    setObjectName(QStringLiteral("RectangleDlg"));
    setWindowTitle(QStringLiteral("Rectangle"));
    // The fields are made here, after LoadRectangle, so they show the stored values. ok_ is set
    // before checkSize first runs.
    const RectangleValues values = LoadRectangle(options);
    width_ = Field(this, QStringLiteral("Edit1016"), values.width);
    height_ = Field(this, QStringLiteral("Edit1053"), values.height);
    radius_ = Field(this, QStringLiteral("Edit1035"), values.radius);
    angle_ = Field(this, QStringLiteral("Edit1026"), values.angle);
    auto* form = new QFormLayout;
    form->addRow(Translate(kTextRectWidth), width_);
    form->addRow(Translate(kTextRectHeight), height_);
    // Text 50 also names the radius dimension's kind, so it has no colon.
    QString radiusLabel = Translate(kTextRectRadius);
    // The colon is added only when missing, so a translation that already ends in one does not get
    // two.
    if (!radiusLabel.endsWith(QLatin1Char(':')))
        radiusLabel += QLatin1Char(':');
    form->addRow(radiusLabel, radius_);
    form->addRow(Translate(kTextRectAngle), angle_);
    auto* layout = new QVBoxLayout(this);
    // Room for the sketch above the fields.
    layout->addSpacing(200);
    layout->addLayout(form);
    QDialogButtonBox* buttons = OkCancelButtons(this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    // The sketch is drawn at fixed coordinates up to x = 270, which this width keeps inside the
    // dialog.
    setMinimumWidth(360);
    // Only width and height are watched. Editing the radius or the angle does not re-run the
    // check.
    const auto checkSize = [this] { ok_->setEnabled(HasRectangleSize(Values())); };
    for (QLineEdit* size : {width_, height_})
        connect(size, &QLineEdit::textChanged, this, checkSize);
    checkSize();
}

RectangleValues CRectangleDlg::Values() const
{
    return {Read(width_), Read(height_), Read(radius_), Read(angle_)};
}

void CRectangleDlg::accept()
{
    // The check is repeated so that an accept not coming through the enabled OK button still
    // refuses the values.
    if (!HasRectangleSize(Values()))
        return;
    StoreRectangle(options_, Values());
    QDialog::accept();
}

void CRectangleDlg::paintEvent(QPaintEvent* event)
{
    // The base paint runs first so the sketch lands on top of the background.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawPolyline(QPolygon({QPoint(240, 50), QPoint(270, 50), QPoint(270, 80)}));
    // Quarter arcs of radius 30, counter-clockwise from the start angle.
    const struct {
        int cx, cy, start;
    } arcs[] = {{120, 80, 90}, {120, 150, 180}, {240, 150, 270}, {240, 80, 0}};
    for (const auto& a : arcs)
        painter.drawArc(QRect(a.cx - 30, a.cy - 30, 60, 60), a.start * 16, 90 * 16);
    // The cross marks the outline's centre: (90 + 270) / 2 = 180 and (50 + 180) / 2 = 115.
    painter.drawLine(170, 115, 190, 115);
    painter.drawLine(180, 105, 180, 125);
    // The outline is drawn last, with a 2-pixel pen, so it covers the grey lines where they share
    // its edges.
    painter.setPen(QPen(Qt::black, 2));
    painter.drawPolygon(QPolygon({QPoint(90, 50), QPoint(270, 50), QPoint(270, 180), QPoint(90, 180)}));
}

} // namespace dlg
