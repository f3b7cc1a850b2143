#include "view/ViewTransform.h"

#include "display/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace {

double SignX(int mirrorFlags)
{
    return (mirrorFlags & DrawContext::MirrorX) ? -1.0 : 1.0;
}

double SignY(int mirrorFlags)
{
    return (mirrorFlags & DrawContext::MirrorY) ? -1.0 : 1.0;
}

} // namespace

ViewMapping ViewTransform::Mapping(int mirrorFlags) const
{
    return {zoom, origin, (mirrorFlags & DrawContext::MirrorX) != 0, (mirrorFlags & DrawContext::MirrorY) == 0};
}

void ViewTransform::ToPixel(double x, double y, int mirrorFlags, double& px, double& py) const
{
    px = origin.x + SignX(mirrorFlags) * zoom * x;
    py = origin.y + SignY(mirrorFlags) * zoom * y;
}

void ViewTransform::ToModel(double px, double py, int mirrorFlags, double& x, double& y) const
{
    x = SignX(mirrorFlags) * (px - origin.x) / zoom;
    y = SignY(mirrorFlags) * (py - origin.y) / zoom;
}

void ViewTransform::Fit(int width, int height, const ViewExtents& e, int mirrorFlags)
{
    const double w = e.right - e.left;
    const double h = e.top - e.bottom;
    if ((w == 0.0 && h == 0.0) || !std::isfinite(w) || !std::isfinite(h)) {
        // The origin in the corner from which the axes run into the window:
        // the lower-left one, the lower-right one while X is mirrored.
        zoom = 1.0;
        origin = {(mirrorFlags & DrawContext::MirrorX) ? width : 0,
                  (mirrorFlags & DrawContext::MirrorY) ? height : 0};
        return;
    }
    // A rule straight across or down has no extent the other way: it fits
    // along its length, centred, instead of showing at 1 pixel per mm from
    // the corner, where it may lie outside the window altogether.
    const auto across = [&] { return (width - kFitMargin) / w; };
    const auto down = [&] { return (height - kFitMargin) / h; };
    zoom = w == 0.0 ? down() : h == 0.0 ? across() : std::min(across(), down());
    // A client area smaller than the margin would turn the drawing over.
    zoom = ClampZoom(zoom);
    int ox = platform::toDeviceUnits(width / 2 - zoom * (e.left + e.right) / 2.0);
    int oy = platform::toDeviceUnits(height / 2 + zoom * (e.top + e.bottom) / 2.0);
    if (mirrorFlags & DrawContext::MirrorX)
        ox = width - ox;
    if (!(mirrorFlags & DrawContext::MirrorY))
        oy = height - oy;
    origin = {ox, oy};
}

void ViewTransform::SetZoomAboutCentre(double newZoom, int width, int height)
{
    ZoomAbout(newZoom, {width / 2, height / 2});
}

void ViewTransform::ZoomAbout(double newZoom, platform::DevicePoint fixed)
{
    const double z0 = zoom;
    zoom = ClampZoom(newZoom);
    // The origin moves towards the fixed pixel by the part of its distance
    // that the zoom takes away: O' = O + (1 − z1/z0)·(P − O).
    const double k = z0 != 0.0 ? 1.0 - zoom / z0 : 0.0;
    origin.x += RoundPixel(k * (fixed.x - origin.x));
    origin.y += RoundPixel(k * (fixed.y - origin.y));
}

void ViewTransform::ZoomKeeping(double newZoom, double x, double y, platform::DevicePoint pixel, int mirrorFlags)
{
    zoom = ClampZoom(newZoom);
    origin = {0, 0};
    const platform::DevicePoint at = ToDevicePixel(x, y, mirrorFlags);
    origin = {pixel.x - at.x, pixel.y - at.y};
}

platform::DevicePoint ViewTransform::ToDevicePixel(double x, double y, int mirrorFlags) const
{
    return Mapping(mirrorFlags).ToDevice({x, y});
}

double ViewTransform::ClampZoom(double value)
{
    if (!(value > kMinZoom))
        return kMinZoom;
    return std::min(value, kMaxZoom);
}
