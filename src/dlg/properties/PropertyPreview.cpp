/*
 * Paints a property page's preview, asking the page for its element, line type, markers and
 * highlighted marker on every paint, so each repaint reflects the current fields. The element is
 * drawn fitted into an off-screen device at the widget's device pixel ratio and copied onto the
 * widget. The node markers are then painted on top with a QPainter, using the same draw context to
 * map them to device pixels.
 */
#include "dlg/properties/PropertyPreview.h"

#include "display/DrawContext.h"
#include "dlg/properties/PropertyPage.h"
#include "element/Element.h"
#include "geometry/Instance.h"
#include "gui/QtDevice.h"
#include "options/Options.h"

#include <QPainter>

namespace dlg {

namespace {
// A half size of 3 gives a 7 by 7 pixel box.
constexpr int kMarkerHalf = 3; // px
}

PropertyPreview::PropertyPreview(PropertyPage& page, const COptions* options, QWidget* parent)
    : QWidget(parent), page_(page), options_(options)
{
    setObjectName(QStringLiteral("PropertyPreview"));
    setMinimumSize(240, 180);
}

void PropertyPreview::paintEvent(QPaintEvent*)
{
    // The buffer takes the device pixel ratio so it is drawn at the screen's real resolution.
    const double ratio = devicePixelRatioF();
    gui::QtDevice buffer(width(), height(), ratio);
    if (options_) {
        (void)options_->PaintBackground(&buffer, 0, 0, width(), height());
        options_->SelectLineTypePen(buffer, page_.PreviewLineType());
    }
    // The same context later maps markers with ToDevice, so they land where the fitted drawing put
    // the nodes.
    DrawContext dc(&buffer, CInstance(true), false, false, {0, 0});
    CElement* element = page_.PreviewElement();
    if (element)
        (void)element->DrawFitted(dc, {0, 0, width(), height()});
    {
        // The block ends the on-screen device before the markers' QPainter is opened on the
        // widget.
        gui::QtDevice target(this);
        target.bitBlt(0, 0, width(), height(), buffer, 0, 0);
    }
    // Without an element, no markers are drawn, even when the page lists some.
    if (!element)
        return;
    QPainter painter(this);
    const std::vector<die::coord> markers = page_.PreviewMarkers();
    const int highlighted = page_.HighlightedMarker();
    for (int i = 0; i < static_cast<int>(markers.size()); ++i) {
        const platform::DevicePoint p = dc.ToDevice(markers[static_cast<size_t>(i)]);
        const QRect box(p.x - kMarkerHalf, p.y - kMarkerHalf, 2 * kMarkerHalf + 1, 2 * kMarkerHalf + 1);
        // The highlighted marker is filled red and grown 2 px per side, 11 by 11; the others are 7
        // by 7 yellow outlines.
        if (i == highlighted) {
            painter.fillRect(box.adjusted(-2, -2, 2, 2), Qt::red);
        } else {
            painter.setPen(Qt::yellow);
            painter.drawRect(box);
        }
    }
}

} // namespace dlg
