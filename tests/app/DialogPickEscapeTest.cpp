// Esc while a dialog waits for a point in the drawing (its pick button hid
// it) ends the pick only: the dialog comes back with its fields as typed,
// and nothing waits in the view afterwards. Each dialog through its widgets
// in the real window offscreen.
#include "WindowFixture.h"

#include "app/NodeDialog.h"

#include "dlg/construct/ConstructDialogs.h"
#include "dlg/layout/AutoInstanceDlg.h"
#include "dlg/modify/ModifySheet.h"
#include "dlg/properties/GeometryPages.h"
#include "dlg/properties/PropertySheet.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

using shell::CommandId;
using shell::ToInt;

// Selecting everything first makes the typed keys replace the field's content instead of being
// inserted into it.
void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The expected text can differ from the typed one when the dialog formats its fields, as in the
// Move case.
struct PickCase {
    const char* name;
    // Opens the dialog (returns once it has ended).
    std::function<void()> open;
    // Types into a field and clicks a pick button.
    std::function<void(QDialog&)> typeAndPick;
    // The typed field's text as the dialog shows it.
    std::function<QString(QDialog&)> typed;
    QString expected;
};

template <class Dialog> Dialog& As(QDialog& dialog)
{
    // A wrong class throws; the throw is caught in the timer callbacks and turned into a test
    // failure.
    auto* typed = qobject_cast<Dialog*>(&dialog);
    if (!typed)
        throw std::runtime_error("another dialog is shown");
    return *typed;
}

// The Move page's first pick button (the start point's).
QPushButton* FirstPickButton(dlg::ModifySheet& sheet)
{
    // The first button in child-search order that reads "..." is taken.
    for (QPushButton* button : sheet.Tabs()->widget(dlg::ModifySheet::kMovePage)->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("..."))
            return button;
    throw std::runtime_error("no pick button");
}

// The program started on the factory files with an empty configuration
// folder (the exit key bound as it ships), one new drawing with a line.
class DialogPickEscape : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parts_.env.CopyFactoryDefaults());
        // An empty result means the program started; anything else stops the test.
        ASSERT_FALSE(parts_.morvek.InitInstance(&parts_.steps).has_value());
        QApplication::processEvents();
        Choose(ToInt(CommandId::FileNew));
        QMdiSubWindow* child = parts_.window.Documents()->activeSubWindow();
        view_ = child ? qobject_cast<app::DocumentView*>(child->widget()) : nullptr;
        ASSERT_NE(view_, nullptr);
        (void)Doc().GetDrawing().GetCurrentSection()->AddLine3(0, 0, 100, 0, true, 1);
        view_->update();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // With the drawing marked unchanged, closing the window asks nothing and cannot block the
        // test.
        if (view_)
            Doc().SetModifiedFlag(false); // closing asks nothing
        parts_.window.close();
    }
    void Choose(int command)
    {
        // The command goes in as the window's menu would send it; the events are run so the
        // command has taken effect on return.
        emit parts_.window.commandChosen(command);
        QApplication::processEvents();
    }
    CMorvekDoc& Doc() { return view_->Document(); }
    // Element 0 of the current section is the line added in SetUp.
    CElement* Line() { return Doc().GetDrawing().GetCurrentSection()->GetElement(0); }

    apptest::ProgramParts parts_;
    app::DocumentView* view_ = nullptr;
};

TEST_F(DialogPickEscape, EscEndsThePickAndTheDialogComesBackAsTyped)
{
    using Arc = dlg::CArcDlg;
    using Sheet = dlg::PropertySheet;
    using Modify = dlg::ModifySheet;
    using Layout = dlg::CAutoInstanceDlg;
    // The line's sheet shows its geometry on its detail page, tab 1, which is made current before
    // its fields are used.
    const auto linePage = [](QDialog& d) { return static_cast<dlg::GeometryPage*>(As<Sheet>(d).Detail()); };
    const PickCase cases[] = {
        {"Construct > Arc", [this] { Choose(176); },
         [](QDialog& d) {
             Type(As<Arc>(d).Edit(Arc::StartX), QStringLiteral("-50"));
             As<Arc>(d).PickButton(Arc::kPickEnd)->click();
         },
         [](QDialog& d) { return As<Arc>(d).Edit(Arc::StartX)->text(); }, QStringLiteral("-50")},
        {"Properties of a line", [this] { view_->Properties().OnPopupProperties(Line()); },
         [linePage](QDialog& d) {
             As<Sheet>(d).Tabs()->setCurrentIndex(1);
             Type(linePage(d)->PointEdit(1, 0), QStringLiteral("150"));
             linePage(d)->PickButton(0)->click();
         },
         [linePage](QDialog& d) { return linePage(d)->PointEdit(1, 0)->text(); }, QStringLiteral("150")},
        {"Modify > Move",
         [this] {
             Line()->SetSelection(1);
             Choose(ToInt(CommandId::Move));
         },
         [](QDialog& d) {
             // The Move field shows its value back with three decimals, hence the expected 30.000.
             Type(As<Modify>(d).MoveEdit(5), QStringLiteral("30"));
             FirstPickButton(As<Modify>(d))->click();
         },
         [](QDialog& d) { return As<Modify>(d).MoveEdit(5)->text(); }, QStringLiteral("30.000")},
        {"Construct > Basic > Text", [this] { Choose(ToInt(CommandId::Text)); },
         [](QDialog& d) {
             Type(d.findChild<QLineEdit*>(QStringLiteral("text")), QStringLiteral("Die 7"));
             d.findChild<QPushButton*>(QStringLiteral("pick403"))->click();
         },
         [](QDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("text"))->text(); }, QStringLiteral("Die 7")},
        {"Die > Automatic Layout", [this] { Choose(ToInt(CommandId::AutomaticLayout)); },
         [](QDialog& d) {
             Type(As<Layout>(d).Field(dlg::AutoField::XGap1), QStringLiteral("2"));
             As<Layout>(d).PickButton(dlg::kPickXFirst)->click();
         },
         [](QDialog& d) { return As<Layout>(d).Field(dlg::AutoField::XGap1)->text(); }, QStringLiteral("2")},
        {"Node properties",
         [this] {
             const int node = static_cast<CLine*>(Line())->GetEndNode();
             (void)app::RunNodeProperties(view_, view_->Input(), node, 1.0);
         },
         [](QDialog& d) {
             d.findChild<QRadioButton*>(QStringLiteral("Relative"))->click();
             Type(d.findChild<QLineEdit*>(QStringLiteral("Name")), QStringLiteral("Hinge"));
             d.findChild<QPushButton*>(QStringLiteral("PickReference"))->click();
         },
         [](QDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("Name"))->text(); }, QStringLiteral("Hinge")},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool picking = false;
        // Opening the dialog does not return while it is modal, so typing and clicking are queued
        // on a zero timer that fires inside the dialog's event loop, when the active modal widget
        // is the dialog.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            try {
                c.typeAndPick(*dialog);
                // The pick has started when clicking the pick button hid the dialog.
                picking = !dialog->isVisible();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                // Rejecting ends the dialog, so open() returns and the loop goes on to its checks
                // instead of hanging.
                dialog->reject();
            }
        });
        c.open();
        QApplication::processEvents();
        ASSERT_TRUE(picking);
        // A command count of 1 means the view is waiting for a point.
        ASSERT_EQ(Doc().commandActive, 1) << "the pick waits for a point";

        bool back = false;
        QString shown;
        // Queued before Esc is sent, so it fires once the dialog is modal again; if no modal
        // dialog is up by then, back stays false and the check below fails.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            back = true;
            try {
                shown = c.typed(*dialog);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
            // The dialog is closed after reading, so the Esc handling returns to the test.
            dialog->reject();
        });
        QTest::keyClick(view_, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(back) << "the dialog comes back";
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(Doc().commandActive, 0) << "nothing waits in the view";
        // Clears the selection the Move case set, so each case starts with the line unselected.
        Line()->SetSelection(0);
    }
}

} // namespace
