// Die > Automatic Layout without a window, on the carton of box_die.n
// stepped two by two: the scripted dialog answers as the user would. The
// layout shown while the dialog is open is a preview: Cancel gives the
// layer back byte for byte with nothing to undo, and OK is one undo step
// that Undo takes back to the drawing as it was.
#include "app/AutoLayoutDriver.h"

#include "command/CommandTestSupport.h"
#include "section/UndoManager.h"

#include <QFile>

#include <functional>
#include <vector>

namespace {

using app::AutoLayoutDriver;
using Answer = std::function<int(dlg::AutoLayoutParams&)>;

class AutoLayoutDriverTest : public commandtest::CommandTest {
protected:
    void SetUp() override
    {
        QFile f(QStringLiteral(MORVEK_TEST_DATA_DIR "/box_die.n"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString error;
        ASSERT_TRUE(doc_.LoadFile(QStringLiteral("box_die.n"), f.readAll(), &error)) << error.toStdString();
        Show();
        // The file's layer holds four placements, two by two, while its
        // records say one copy each way.
        ASSERT_EQ(Layer().GetInstanceCount(), 4);
        ASSERT_EQ(Layer().GetRows().count, 1);
        Keep();
    }
    // The carton stepped two by two by the layout, 5 mm apart.
    void StepTwoByTwo()
    {
        dlg::AutoLayoutParams stepped = dlg::LayerParams(Layer());
        stepped.x.count = 2;
        stepped.y.count = 2;
        stepped.x.gap1 = 5.0;
        stepped.y.gap1 = 5.0;
        ASSERT_TRUE(dlg::ApplyLayout(Layer(), stepped));
        ASSERT_EQ(Layer().GetInstanceCount(), 4);
        Keep();
    }
    void Keep()
    {
        doc_.SetModifiedFlag(false);
        original_ = doc_.WriteDrawing();
    }
    // Runs the command with the dialog answering once; the records the
    // dialog was opened with and the instance count while it was open are
    // kept.
    int Run(const Answer& answer)
    {
        int shows = 0;
        AutoLayoutDriver driver(
            input_,
            [&](dlg::AutoLayoutParams& params) {
                ++shows;
                shown_ = params;
                countWhileOpen_ = Layer().GetInstanceCount();
                return answer(params);
            },
            [] {});
        (void)driver.Run();
        return shows;
    }
    CUndoManager& Undo() { return doc_.GetDrawing().Undo(); }

    QByteArray original_;
    dlg::AutoLayoutParams shown_;
    int countWhileOpen_ = 0;
};

TEST_F(AutoLayoutDriverTest, CancelLeavesTheDrawingAsItWas)
{
    // The file as it is, and a layer stepped by the layout, each with a
    // change typed and cancelled.
    for (bool stepped : {false, true}) {
        if (stepped)
            StepTwoByTwo();
        ASSERT_EQ(Run([](dlg::AutoLayoutParams& params) {
                      params.x.count = 3;
                      return AutoLayoutDriver::kCancel;
                  }),
                  1);
        if (stepped) {
            EXPECT_EQ(shown_.x.count, 2) << "the dialog starts from the layer's records";
            EXPECT_EQ(shown_.y.gap1, 5.0);
            EXPECT_EQ(countWhileOpen_, 4) << "the layer's own layout is shown while the dialog is open";
        }
        EXPECT_EQ(Layer().GetInstanceCount(), 4) << stepped;
        EXPECT_TRUE(doc_.WriteDrawing() == original_) << "Cancel changed the drawing " << stepped;
        EXPECT_EQ(Undo().GetUndoCount(), 0) << stepped;
        EXPECT_FALSE(doc_.IsModified()) << stepped;
    }
}

TEST_F(AutoLayoutDriverTest, OkIsOneUndoStepThatUndoTakesBack)
{
    ASSERT_EQ(Run([](dlg::AutoLayoutParams& params) {
                  params.x.count = 3;
                  params.y.gap1 = 7.5;
                  return AutoLayoutDriver::kOk;
              }),
              1);
    EXPECT_EQ(Layer().GetInstanceCount(), 3);
    EXPECT_EQ(Layer().GetRows().count, 3);
    EXPECT_TRUE(doc_.IsModified());
    const QByteArray changed = doc_.WriteDrawing();
    EXPECT_FALSE(changed == original_);
    ASSERT_EQ(Undo().GetUndoCount(), 1);
    Undo().Undo();
    EXPECT_EQ(Layer().GetInstanceCount(), 4);
    EXPECT_TRUE(doc_.WriteDrawing() == original_) << "Undo left the layout changed";
    Undo().Redo();
    EXPECT_TRUE(doc_.WriteDrawing() == changed) << "Redo did not give the layout back";
}

TEST_F(AutoLayoutDriverTest, OkWithoutAChangeLeavesNothingToUndo)
{
    StepTwoByTwo();
    ASSERT_EQ(Run([](dlg::AutoLayoutParams&) { return AutoLayoutDriver::kOk; }), 1);
    EXPECT_TRUE(doc_.WriteDrawing() == original_);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    EXPECT_FALSE(doc_.IsModified());
}

} // namespace
