// A dialog's preview shows its element in the middle of the picture, also
// while the view is mirrored (View > Mirror turns the X axis).
#include "element/FittedPreview.h"

#include "ElementFixture.h"

#include "display/DrawContext.h"
#include "geometry/Instance.h"
#include "platform/RecordingDevice.h"

#include <gtest/gtest.h>

namespace {

class FittedPreview : public elementtest::Elements {};

// The middle of the device points drawn: line ends and arc boxes.
die::coord MiddleDrawn(const platform::RecordingDevice& device)
{
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const platform::RecordedCall& call : device.calls()) {
        if (call.kind != platform::RecordedCall::Kind::Line && call.kind != platform::RecordedCall::Kind::Arc)
            continue;
        for (std::size_t i = 0; i < 2 && i < call.points.size(); ++i) {
            minX = std::min(minX, double(call.points[i].x));
            maxX = std::max(maxX, double(call.points[i].x));
            minY = std::min(minY, double(call.points[i].y));
            maxY = std::max(maxY, double(call.points[i].y));
        }
    }
    return {(minX + maxX) / 2, (minY + maxY) / 2};
}

TEST_F(FittedPreview, TheElementIsDrawnInTheMiddleWhicheverWayTheAxesRun)
{
    // A line and a circle well away from the origin, in a 300 x 200 picture.
    CNodePoint a, b, centre, start;
    ASSERT_TRUE(a.SetPlain(100, 20, false));
    ASSERT_TRUE(b.SetPlain(200, 70, false));
    ASSERT_TRUE(centre.SetPlain(150, 45, false));
    ASSERT_TRUE(start.SetPlain(170, 45, false));
    CLine line(&nodes, nullptr, 0);
    line.SetPreviewNodes(&a, &b);
    CArc circle(&nodes, nullptr, 0);
    circle.SetPreviewNodes(&start, &start, &centre);
    for (const int mirror : {int(DrawContext::MirrorY), DrawContext::MirrorX | DrawContext::MirrorY}) {
        const auto flags = DrawContext::OverrideMirrorFlags(mirror);
        for (CElement* element : {static_cast<CElement*>(&line), static_cast<CElement*>(&circle)}) {
            SCOPED_TRACE(testing::Message() << "mirror bits " << mirror << ", type " << int(element->GetTypeId()));
            platform::RecordingDevice device;
            DrawContext dc(&device, CInstance(true), false, false, {0, 0});
            (void)element->DrawFitted(dc, {0, 0, 300, 200});
            const die::coord middle = MiddleDrawn(device);
            EXPECT_NEAR(middle.x, 150, 1.0);
            EXPECT_NEAR(middle.y, 100, 1.0);
        }
    }
}

} // namespace
