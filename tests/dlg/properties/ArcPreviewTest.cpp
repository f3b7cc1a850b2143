// The Arc page's preview shows the arc itself, not the rest of its circle,
// also while the view is mirrored (View > Mirror turns the X axis).
#include "dlg/properties/PropertySheet.h"

#include "display/DrawContext.h"
#include "dlg/properties/PropertiesDriver.h"
#include "document/MorvekDoc.h"
#include "section/Section.h"

#include <QApplication>
#include <QImage>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace dlg;

// The preview's picture of the arc on the sheet's Arc page.
QImage PreviewOf(CMorvekDoc& doc, CElement& arc)
{
    PropertyValues values;
    PropertySheetRun run{values};
    run.doc = &doc;
    run.element = &arc;
    run.row = FindPropertyPages(arc.GetTypeId());
    values.common.Fill(arc);
    run.row->fill(values, arc);
    run.detailPage = true;
    run.elementPage = true;
    QImage picture;
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<PropertySheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        sheet->Tabs()->setCurrentWidget(sheet->Detail());
        QApplication::processEvents();
        QWidget* preview = sheet->Detail()->findChild<QWidget*>(QStringLiteral("PropertyPreview"));
        ASSERT_NE(preview, nullptr);
        picture = preview->grab().toImage();
        sheet->reject();
    });
    (void)PropertySheet::Run(run, nullptr);
    return picture;
}

TEST(ArcPreview, ShowsTheArcAndNotTheRestOfItsCircle)
{
    CMorvekDoc doc;
    // The quarter about the origin from the top clockwise to the right.
    CElement* arc = *doc.GetDrawing().GetCurrentSection()->AddArc3(0, 0, 0, 10, 10, 0, true, 1);
    const struct {
        int mirror;
        bool right; // the quarter lies right of the centre in the picture
    } cases[] = {{DrawContext::MirrorY, true}, {DrawContext::MirrorX | DrawContext::MirrorY, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mirror bits " << c.mirror);
        const auto flags = DrawContext::OverrideMirrorFlags(c.mirror);
        const QImage picture = PreviewOf(doc, *arc);
        ASSERT_FALSE(picture.isNull());
        // White rule pixels by quarter of the picture about its centre, where
        // the arc's centre is drawn.
        int upperRight = 0, upperLeft = 0, lower = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixelColor(x, y) != QColor(Qt::white))
                    continue;
                if (y > picture.height() / 2 + 2)
                    ++lower;
                else if (x > picture.width() / 2 + 2)
                    ++upperRight;
                else if (x < picture.width() / 2 - 2)
                    ++upperLeft;
            }
        }
        EXPECT_GT(c.right ? upperRight : upperLeft, 50);
        EXPECT_EQ(c.right ? upperLeft : upperRight, 0);
        EXPECT_EQ(lower, 0);
    }
}

} // namespace
