// The construction dialogs through the real program offscreen: each
// command chosen from the menu opens its dialog, typed values and picks in
// the drawing add the element, and the drawing is saved and read back.
#include "WindowFixture.h"

#include "dlg/construct/ConstructDialogs.h"
#include "dlg/construct/RelativeLineDlg.h"
#include "element/Arc.h"
#include "element/Ellipse.h"
#include "element/Measure.h"
#include "element/NodeTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

template <class Dialog> void WhenShown(std::function<void(Dialog&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

class ConstructWindow : public apptest::WindowFixture {
protected:
    template <class T> std::vector<T*> All()
    {
        std::vector<T*> found;
        for (CElement* e : *Doc().GetDrawing().GetCurrentSection())
            if (auto* t = dynamic_cast<T*>(e))
                found.push_back(t);
        return found;
    }
    void Click(double x, double y)
    {
        QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, PixelOf(x, y));
    }
    // The drawing written and read into a new document.
    std::unique_ptr<CMorvekDoc> SavedAndRead()
    {
        const QByteArray bytes = Doc().WriteFile();
        auto read = std::make_unique<CMorvekDoc>();
        QString error;
        EXPECT_TRUE(read->LoadFile(QStringLiteral("saved.n"), bytes, &error)) << error.toStdString();
        return read;
    }
    template <class T> static int CountIn(CMorvekDoc& doc)
    {
        int n = 0;
        for (CElement* e : *doc.GetDrawing().GetCurrentSection())
            n += dynamic_cast<T*>(e) != nullptr;
        return n;
    }
};

TEST_F(ConstructWindow, ArcThroughThreeTypedPointsAndUndoRemovesIt)
{
    using F = dlg::CArcDlg;
    WhenShown<F>([](F& d) {
        Type(d.Edit(F::StartX), QStringLiteral("-50"));
        Type(d.Edit(F::ThroughY), QStringLiteral("50"));
        Type(d.Edit(F::EndX), QStringLiteral("50"));
        d.OkButton()->click();
    });
    Choose(176);
    ASSERT_EQ(All<CArc>().size(), 1u);
    EXPECT_EQ(Doc().GetDrawing().GetCurrentSection()->Point(All<CArc>()[0]->GetCenterNode()), die::coord(0, 0));
    EXPECT_EQ(CountIn<CArc>(*SavedAndRead()), 1);
    Choose(370);
    EXPECT_TRUE(All<CArc>().empty());
}

TEST_F(ConstructWindow, EllipseWithTypedCentreAndSemiAxes)
{
    using F = dlg::CAddEllipseDlg;
    WhenShown<F>([](F& d) {
        Type(d.Edit(F::CentreX), QStringLiteral("20"));
        Type(d.Edit(F::First), QStringLiteral("40"));
        Type(d.Edit(F::Second), QStringLiteral("15"));
        Type(d.Edit(F::Rotation), QStringLiteral("-30"));
        d.OkButton()->click();
    });
    Choose(32802);
    ASSERT_EQ(All<CEllipse>().size(), 1u);
    EXPECT_EQ(CountIn<CEllipse>(*SavedAndRead()), 1);
}

TEST_F(ConstructWindow, LinearDimensionFromPickedNodesAndPosition)
{
    (void)Doc().GetDrawing().GetCurrentSection()->AddLine3(0, 0, 80, 0, true, 1);
    // The position snaps to this node (a free point needs the free-point key).
    ASSERT_GE(Doc().GetDrawing().Nodes().AddPoint(40, 30, false), 0);
    view_->update();
    QApplication::processEvents();
    using F = dlg::CAddMeasureDlg;
    WhenShown<F>([](F& d) { d.PickButton(F::kPickFirst)->click(); });
    Choose(210);
    WhenShown<F>([](F& d) { d.PickButton(F::kPickSecond)->click(); });
    Click(0, 0);
    WhenShown<F>([](F& d) { d.PickButton(F::kPickPosition)->click(); });
    Click(80, 0);
    WhenShown<F>([](F& d) {
        EXPECT_TRUE(d.OkButton()->isEnabled());
        d.OkButton()->click();
    });
    Click(40, 30);
    ASSERT_EQ(All<CMeasure>().size(), 1u);
    const CMeasure* m = All<CMeasure>()[0];
    const Section& s = *Doc().GetDrawing().GetCurrentSection();
    EXPECT_EQ(s.Point(m->GetP1()), die::coord(0, 0));
    EXPECT_EQ(s.Point(m->GetP2()), die::coord(80, 0));
    EXPECT_EQ(s.Point(m->GetLinePoint()), die::coord(40, 30));
    EXPECT_EQ(CountIn<CMeasure>(*SavedAndRead()), 1);
}

TEST_F(ConstructWindow, RelativeLineOpensAsAToolWindowAndDrawsFromThePen)
{
    Choose(33100);
    dlg::CLineCreateDlg* dialog = view_->RelativeLineDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    Type(dialog->Length(), QStringLiteral("10"));
    dialog->CreateByDirectionButton()->click();
    EXPECT_EQ(apptest::LinesOf(Doc()).size(), 1u);
    EXPECT_EQ(dialog->PenX()->text(), QStringLiteral("  10.000"));
    EXPECT_TRUE(Doc().IsModified());
}

// The tool window draws into the drawing it was opened from. It stayed on
// top when another drawing was brought forward, and its Create then drew,
// unseen, into the first one: it now stands aside while another drawing is
// the active one and comes back with its own.
TEST_F(ConstructWindow, RelativeLineStandsAsideWhileAnotherDrawingIsActive)
{
    Choose(33100);
    dlg::CLineCreateDlg* dialog = view_->RelativeLineDialog();
    ASSERT_NE(dialog, nullptr);
    QMdiSubWindow* first = window_.Documents()->activeSubWindow();
    Choose(shell::ToInt(shell::CommandId::FileNew));
    QApplication::processEvents();
    ASSERT_NE(ActiveView(), view_);
    EXPECT_FALSE(dialog->isVisible());

    window_.Documents()->setActiveSubWindow(first);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    Type(dialog->Length(), QStringLiteral("10"));
    dialog->CreateByDirectionButton()->click();
    EXPECT_EQ(apptest::LinesOf(Doc()).size(), 1u);
}

// Undo takes the pen back to where the undone line started, so the next line
// goes on from what is still drawn; Redo puts it at the line's end again.
TEST_F(ConstructWindow, UndoAndRedoOfARelativeLineTakeThePenWithIt)
{
    Choose(33100);
    dlg::CLineCreateDlg* dialog = view_->RelativeLineDialog();
    ASSERT_NE(dialog, nullptr);
    Type(dialog->OffsetX(), QStringLiteral("10"));
    dialog->CreateByOffsetButton()->click();
    Type(dialog->OffsetX(), QStringLiteral("0"));
    Type(dialog->OffsetY(), QStringLiteral("5"));
    dialog->CreateByOffsetButton()->click();
    ASSERT_EQ(apptest::LinesOf(Doc()).size(), 2u);
    const auto pen = [dialog] { return std::make_pair(dialog->PenX()->text(), dialog->PenY()->text()); };
    EXPECT_EQ(pen(), std::make_pair(QStringLiteral("  10.000"), QStringLiteral("   5.000")));

    // Edit > Undo is chosen in the main window.
    window_.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(ActiveView(), view_);
    Choose(370);
    EXPECT_EQ(apptest::LinesOf(Doc()).size(), 1u);
    EXPECT_EQ(pen(), std::make_pair(QStringLiteral("  10.000"), QStringLiteral("   0.000")));
    Choose(371);
    EXPECT_EQ(pen(), std::make_pair(QStringLiteral("  10.000"), QStringLiteral("   5.000")));
    Choose(370);
    Choose(370);
    EXPECT_TRUE(apptest::LinesOf(Doc()).empty());
    EXPECT_EQ(pen(), std::make_pair(QStringLiteral("   0.000"), QStringLiteral("   0.000")));

    // The next line starts at the origin, where the first one did.
    dialog->CreateByOffsetButton()->click();
    const auto lines = apptest::LinesOf(Doc());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::make_pair(die::coord(0, 0), die::coord(0, 5)));
}

} // namespace
