// The view's file and edit commands in the main window, offscreen: a drawing
// opened through File > Open is shown fitted, saved, closed and opened
// again unchanged; a DXF file imported through its dialog; Set Zoom, Undo's
// menu text, Close All and the clipboard.
#include "app/DefaultMenu.h"
#include "app/DocumentView.h"
#include "app/FileChooser.h"
#include "app/MainWindow.h"
#include "app/WindowFixture.h"

#include "display/DrawContext.h"
#include "dlg/import/DXFImportDlg.h"
#include "dlg/common/OneParamDlg.h"
#include "dlg/common/OneValue.h"
#include "document/MorvekDoc.h"
#include "element/Element.h"
#include "gui/LineTypeBox.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/OutputMemory.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"
#include "section/Section.h"
#include "section/UndoTransaction.h"
#include "shell/CommandCatalogue.h"
#include "shell/CommandId.h"
#include "shell/ToolbarButtons.h"

#include "app/MenuBuildCounter.h"
#include "common/DisplayTestSupport.h"
#include "common/LanguageTestSupport.h"
#include "common/TempDir.h"
#include "common/UnwrittenPipe.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using shell::CommandId;
using shell::ToInt;

constexpr platform::ColorRef kRed = 0x0000FF; // 0x00BBGGRR

struct ScriptedChooser : app::FileChooser {
    QString Open(QWidget*, const QString&, const QString&) override { return open; }
    QString Save(QWidget*, const QString&, const QString&) override { return save; }
    QString open;
    QString save;
};

struct TypedValue : dlg::OneValueAsker {
    std::optional<QString> Ask(const dlg::OneValueRequest& request) override
    {
        offered = request.value;
        return typed;
    }
    std::optional<QString> typed;
    QString offered;
};

QByteArray Fixture()
{
    QFile file(QStringLiteral(MORVEK_TEST_DATA_DIR "/view/rectangle.n"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixture's rules: a 200 × 100 mm rectangle split by a crease at x = 100.
constexpr double kLines[5][4] = {
    {0, 0, 200, 0}, {200, 0, 200, 100}, {200, 100, 0, 100}, {0, 100, 0, 0}, {100, 0, 100, 100},
};

bool RedNear(const QImage& image, double px, double py)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = static_cast<int>(std::lround(px)) + dx;
            const int y = static_cast<int>(std::lround(py)) + dy;
            if (image.valid(x, y) && image.pixelColor(x, y) == QColor(255, 0, 0))
                return true;
        }
    }
    return false;
}

class FileCommands : public testing::Test {
protected:
    FileCommands()
    {
        linetypes_.Add(1, LinetypeKind::Standard, -1, -1, 0, 0, 0, kRed);
        catalogue_.Build();
        const auto translate = [](int id) { return QStringLiteral("T%1").arg(id); };
        window_.SetMenus(shell::MenuTree(DefaultMenu()).Build(catalogue_, translate));
        window_.SetDocumentMenus(shell::MenuTree(DocumentMenu()).Build(catalogue_, translate));
        window_.resize(900, 600);
        window_.show();
        path_ = env_.dir().write(QStringLiteral("rectangle.n"), Fixture());
    }
    ~FileCommands() override
    {
        for (QMdiSubWindow* child : window_.Documents()->subWindowList())
            qobject_cast<app::DocumentView*>(child->widget())->AgreeToClose();
        window_.Documents()->closeAllSubWindows();
    }

    app::DocumentView* Active() const
    {
        QMdiSubWindow* child = window_.Documents()->activeSubWindow();
        return child ? qobject_cast<app::DocumentView*>(child->widget()) : nullptr;
    }
    // Copies the test data file into the test's folder and opens it
    // through File > Open.
    void OpenDataFile(const QString& data, const QString& name)
    {
        QFile file(QStringLiteral(MORVEK_TEST_DATA_DIR "/") + data);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        chooser_.open = env_.dir().write(name, file.readAll());
        emit window_.commandChosen(ToInt(CommandId::FileOpen));
        QApplication::processEvents();
    }
    app::DocumentView* OpenFixture()
    {
        chooser_.open = path_;
        emit window_.commandChosen(ToInt(CommandId::FileOpen));
        QApplication::processEvents();
        return Active();
    }
    // The fixture opened with a line added, marked changed and its autosave
    // on: a tick of the timer copies it.
    app::DocumentView* OpenChangedFixture()
    {
        app::DocumentView* view = OpenFixture();
        if (view) {
            (void)view->Document().GetDrawing().GetSection(0)->AddLine3(20, 20, 80, 80, true, 1);
            view->Document().SetModifiedFlag();
            view->Autosave().Enable(true);
        }
        return view;
    }

    test::ScopedTestEnvironment env_;
    platform::ScopedOverride<int> mirror_ = DrawContext::OverrideMirrorFlags(DrawContext::MirrorY);
    displaytest::LinkedLinetypes linetypes_;
    platform::ScriptedPrompt prompt_;
    platform::ScopedOverride<platform::Prompt*> promptGuard_ = platform::installPrompt(prompt_);
    ScriptedChooser chooser_;
    platform::ScopedOverride<app::FileChooser*> chooserGuard_ = app::InstallFileChooser(chooser_);
    shell::CommandCatalogue catalogue_;
    app::MainWindow window_;
    QString path_;
};

// The file is written back byte for byte as it was read.
TEST_F(FileCommands, OpenedDrawingIsShownSavedClosedAndReopenedUnchanged)
{
    ASSERT_FALSE(Fixture().isEmpty());
    app::DocumentView* view = OpenFixture();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("rectangle.n"));

    // Fitted: 25 pixels left over in the narrower direction.
    const int w = view->width();
    const int h = view->height();
    EXPECT_DOUBLE_EQ(view->View().GetZoom(), std::min((w - 25) / 200.0, (h - 25) / 100.0));

    const QImage picture = view->grab().toImage();
    const ViewTransform& transform = view->View().Transform();
    for (const auto& line : kLines) {
        for (double t = 0.1; t < 1.0; t += 0.2) {
            double px = 0;
            double py = 0;
            transform.ToPixel(line[0] + t * (line[2] - line[0]), line[1] + t * (line[3] - line[1]),
                              DrawContext::MirrorY, px, py);
            EXPECT_TRUE(RedNear(picture, px, py)) << line[0] << "," << line[1] << " t=" << t;
        }
    }
    double px = 0;
    double py = 0;
    transform.ToPixel(50, 50, DrawContext::MirrorY, px, py);
    EXPECT_FALSE(RedNear(picture, px, py)) << "inside a panel";

    emit window_.commandChosen(ToInt(CommandId::FileSave));
    EXPECT_EQ(env_.dir().read(QStringLiteral("rectangle.n")), Fixture());
    emit window_.commandChosen(ToInt(CommandId::FileClose));
    QApplication::processEvents();
    EXPECT_TRUE(window_.Documents()->subWindowList().isEmpty());
    EXPECT_FALSE(QFile::exists(env_.dir().file(QStringLiteral("rectangle_tmp.n"))));

    view = OpenFixture();
    ASSERT_NE(view, nullptr);
    int rules = 0;
    for (auto it = view->Document().GetDrawing().GetSection(0)->begin(); it.NotEqual(view->Document().GetDrawing().GetSection(0)->end()); it.Next())
        ++rules;
    EXPECT_EQ(rules, 5);
    EXPECT_EQ(prompt_.texts(), QStringList());
}

// A drawing dragged from the desktop onto the window opens; a drag that
// carries no file is refused.
TEST_F(FileCommands, ADrawingDroppedOnTheWindowOpens)
{
    QMimeData text;
    text.setText(QStringLiteral("rectangle"));
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window_, &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(path_)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window_, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window_, &drop);
    QApplication::processEvents();
    app::DocumentView* view = Active();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("rectangle.n"));
    EXPECT_EQ(prompt_.texts(), QStringList());
}

TEST_F(FileCommands, SetZoomRefusesTextThatIsNoNumber)
{
    app::DocumentView* view = OpenFixture();
    ASSERT_NE(view, nullptr);
    const double fitted = view->View().GetZoom();
    TypedValue value;
    auto asker = dlg::InstallOneValueAsker(value);

    for (const char* refused : {"", "-", ",5"}) {
        value.typed = QString::fromLatin1(refused);
        EXPECT_TRUE(view->RunCommand(441));
        EXPECT_EQ(view->View().GetZoom(), fitted) << refused;
    }
    EXPECT_EQ(prompt_.texts(), QStringList(3, QStringLiteral("<344>")));
    value.typed.reset(); // cancelled
    EXPECT_TRUE(view->RunCommand(441));
    EXPECT_EQ(view->View().GetZoom(), fitted);

    value.typed = QStringLiteral("2,5");
    EXPECT_TRUE(view->RunCommand(441));
    EXPECT_EQ(view->View().GetZoom(), 2.0);
    value.typed = QStringLiteral("0");
    EXPECT_TRUE(view->RunCommand(441));
    EXPECT_EQ(value.offered, QStringLiteral(" 2.000"));
    EXPECT_EQ(view->View().GetZoom(), 0.0001);
}

// Set Zoom puts the new zoom into the position bar at once, with the place
// now under the pointer: the bar does not wait for the mouse to move, and
// tells the place the free-point key would take.
TEST_F(FileCommands, SetZoomShowsTheNewZoomInThePositionBar)
{
    test::ScopedLanguage english(env_, test::EnglishTexts());
    window_.CreateBars(catalogue_, shell::ToolbarButtons{});
    app::DocumentView* view = OpenFixture();
    ASSERT_NE(view, nullptr);
    const QPoint pointer(view->width() / 3, view->height() / 3);
    QTest::mouseMove(view, pointer);
    QApplication::processEvents();
    const QString before = window_.PositionText()->text();
    ASSERT_TRUE(before.startsWith(QStringLiteral("X "))) << before.toStdString();
    ASSERT_FALSE(before.endsWith(QStringLiteral("Zoom 2.000"))) << before.toStdString();

    bool asked = false;
    QTimer::singleShot(0, [&asked] {
        auto* dialog = qobject_cast<dlg::COneParamDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        asked = true;
        dialog->Edit()->selectAll();
        QTest::keyClicks(dialog->Edit(), QStringLiteral("2"));
        dialog->accept();
    });
    emit window_.commandChosen(441); // View > Set Zoom
    ASSERT_TRUE(asked);
    EXPECT_EQ(view->View().GetZoom(), 2.0);
    const QString after = window_.PositionText()->text();
    double x = 0.0;
    double y = 0.0;
    view->View().Transform().ToModel(pointer.x(), pointer.y(), DrawContext::GetMirrorFlags(), x, y);
    EXPECT_DOUBLE_EQ(view->Document().Cursor().modelX, x);
    EXPECT_DOUBLE_EQ(view->Document().Cursor().modelY, y);
    EXPECT_EQ(after, QStringLiteral("X %1  Y %2  Zoom 2.000").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2));
    EXPECT_NE(after.section(QStringLiteral("Zoom"), 0, 0), before.section(QStringLiteral("Zoom"), 0, 0));
}

TEST_F(FileCommands, UndoItemNamesTheLastStep)
{
    app::DocumentView* view = OpenFixture();
    ASSERT_NE(view, nullptr);
    QAction* undo = nullptr;
    QMenu* menu = nullptr;
    for (QAction* top : window_.menuBar()->actions()) {
        for (QAction* item : top->menu() ? top->menu()->actions() : QList<QAction*>()) {
            if (item->data().toInt() == 370) {
                undo = item;
                menu = top->menu();
            }
        }
    }
    ASSERT_NE(undo, nullptr);
    emit menu->aboutToShow();
    EXPECT_EQ(undo->text(), QStringLiteral("<165>"));
    EXPECT_FALSE(undo->isEnabled());

    CMorvekDoc& doc = view->Document();
    doc.GetDrawing().Undo().Open(42, doc.GetDrawing().GetCurrentSection());
    (void)doc.GetDrawing().GetSection(0)->AddLine3(10, 10, 20, 20, true, 1);
    UndoTransaction::EndOpenStep(doc.GetDrawing().Undo());
    emit menu->aboutToShow();
    EXPECT_EQ(undo->text(), QStringLiteral("<168> : <42>"));
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    emit menu->aboutToShow();
    EXPECT_EQ(undo->text(), QStringLiteral("<165>"));
}

TEST_F(FileCommands, CloseAllClosesNothingWhenOneDrawingIsCancelled)
{
    app::DocumentView* first = OpenFixture();
    ASSERT_NE(first, nullptr);
    window_.NewDocument();
    first->Document().SetModifiedFlag();

    prompt_.push(platform::PromptResult::Cancel);
    emit window_.commandChosen(470);
    QApplication::processEvents();
    EXPECT_EQ(window_.Documents()->subWindowList().size(), 2);

    // Asked once per modified drawing: No closes every window unsaved.
    prompt_.push(platform::PromptResult::No);
    emit window_.commandChosen(470);
    QApplication::processEvents();
    EXPECT_TRUE(window_.Documents()->subWindowList().isEmpty());
    EXPECT_EQ(prompt_.texts().size(), 2);
    EXPECT_EQ(prompt_.unexpected(), 0);
    EXPECT_EQ(env_.dir().read(QStringLiteral("rectangle.n")), Fixture());
}

// Close All closes the drawings in turn, as Exit does: a drawing saved by
// the autosave asks as it closes, and a Cancel at a later drawing keeps it
// and those after it open (an autosaved drawing used to be asked last, and
// its Cancel came after the others had closed unsaved).
TEST_F(FileCommands, CancelAtALaterQuestionOfCloseAllKeepsThatDrawingOpen)
{
    app::DocumentView* autosaved = OpenChangedFixture();
    ASSERT_NE(autosaved, nullptr);
    ASSERT_TRUE(autosaved->Autosave().OnTimer(autosaved->Document()));
    emit window_.commandChosen(ToInt(CommandId::FileNew));
    QApplication::processEvents();
    app::DocumentView* changed = Active();
    ASSERT_NE(changed, autosaved);
    changed->Document().SetModifiedFlag();
    const QString title = changed->Document().GetTitle();

    prompt_.push(platform::PromptResult::No);
    prompt_.push(platform::PromptResult::Cancel);
    emit window_.commandChosen(ToInt(CommandId::FileCloseAll));
    QApplication::processEvents();
    ASSERT_EQ(prompt_.texts().size(), 2);
    EXPECT_EQ(prompt_.texts()[0], QStringLiteral("<790>")); // the autosaved drawing's question, first
    EXPECT_EQ(prompt_.texts()[1], QStringLiteral("Save changes to %1?").arg(title));
    ASSERT_EQ(window_.Documents()->subWindowList().size(), 1);
    EXPECT_EQ(Active(), changed);
    EXPECT_TRUE(changed->Document().IsModified());
    EXPECT_FALSE(QFile::exists(env_.dir().file(QStringLiteral("rectangle_tmp.n"))));
    EXPECT_EQ(env_.dir().read(QStringLiteral("rectangle.n")), Fixture());
    EXPECT_EQ(prompt_.unexpected(), 0);
}

// A file File > Open cannot read is refused with one message, the
// document's, which names the file and says what is wrong with it (a
// second, bare "could not be opened" used to follow it).
TEST_F(FileCommands, ARefusedOpenIsToldOnceWithTheReason)
{
    const QByteArray drawing = Fixture();
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"junk.n", QByteArrayLiteral("no drawing at all\n")},
                 {"half.n", drawing.left(drawing.size() / 2)},
                 {"empty.n", QByteArray()}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        chooser_.open = env_.dir().write(QString::fromLatin1(f.name), f.bytes);
        const auto told = prompt_.texts().size();
        emit window_.commandChosen(ToInt(CommandId::FileOpen));
        QApplication::processEvents();
        ASSERT_EQ(prompt_.texts().size(), told + 1);
        const QString text = prompt_.texts().back();
        const QString start = chooser_.open + QStringLiteral(" cannot be opened: ");
        EXPECT_TRUE(text.startsWith(start) && text.size() > start.size()) << text.toStdString();
        EXPECT_TRUE(window_.Documents()->subWindowList().isEmpty());
    }
}

// The File menu's recent drawings (items that run no command), as shown
// when the menu opens.
QList<QAction*> RecentItems(const QMenuBar& bar)
{
    for (QAction* top : bar.actions()) {
        QMenu* menu = top->menu();
        if (!menu || !apptest::FindCommand(menu->actions(), ToInt(CommandId::Exit)))
            continue;
        emit menu->aboutToShow();
        QList<QAction*> items;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && !action->menu() && !action->data().isValid())
                items.append(action);
        }
        return items;
    }
    return {};
}

QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions)
        texts.append(action->text());
    return texts;
}

// The drawings opened and saved are offered in the File menu, newest first,
// with or without a drawing open, and kept in the profile for the next
// start; one chosen there opens, and one gone from its folder is told and
// leaves the list.
TEST_F(FileCommands, TheFileMenuOffersTheRecentDrawings)
{
    EXPECT_TRUE(RecentItems(*window_.menuBar()).isEmpty());
    ASSERT_NE(OpenFixture(), nullptr);
    EXPECT_EQ(Texts(RecentItems(*window_.menuBar())), QStringList{QStringLiteral("&1 ") + path_});
    const QString copy = env_.dir().file(QStringLiteral("copy.n"));
    chooser_.save = copy;
    emit window_.commandChosen(ToInt(CommandId::FileSaveAs));
    emit window_.commandChosen(ToInt(CommandId::FileClose));
    QApplication::processEvents();
    ASSERT_TRUE(window_.Documents()->subWindowList().isEmpty());
    QList<QAction*> items = RecentItems(*window_.menuBar());
    EXPECT_EQ(Texts(items), (QStringList{QStringLiteral("&1 ") + copy, QStringLiteral("&2 ") + path_}));
    EXPECT_EQ(platform::Registry::getString(QStringLiteral("Recent File List"), QStringLiteral("File1")), copy);

    ASSERT_EQ(items.size(), 2);
    items[1]->trigger();
    QApplication::processEvents();
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->windowTitle(), QStringLiteral("rectangle.n"));
    EXPECT_EQ(Texts(RecentItems(*window_.menuBar())), (QStringList{QStringLiteral("&1 ") + path_,
                                                                   QStringLiteral("&2 ") + copy}));
    EXPECT_EQ(prompt_.texts(), QStringList());

    ASSERT_TRUE(QFile::remove(copy));
    RecentItems(*window_.menuBar())[1]->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(prompt_.texts().isEmpty());
    EXPECT_EQ(window_.Documents()->subWindowList().size(), 1);
    EXPECT_EQ(Texts(RecentItems(*window_.menuBar())), QStringList{QStringLiteral("&1 ") + path_});
}

// Opening a drawing that is already open shows its window again: a second,
// independent copy of the file would let one window's save overwrite the
// other's changes.
TEST_F(FileCommands, OpeningAnOpenDrawingAgainShowsItsWindow)
{
    app::DocumentView* first = OpenFixture();
    ASSERT_NE(first, nullptr);
    (void)first->Document().GetDrawing().GetSection(0)->AddLine3(20, 20, 80, 80, true, 1);
    first->Document().SetModifiedFlag();
    window_.NewDocument();
    ASSERT_NE(Active(), first);

    // The same file, named through another path.
    chooser_.open = env_.dir().file(QStringLiteral(".")) + QStringLiteral("/rectangle.n");
    emit window_.commandChosen(ToInt(CommandId::FileOpen));
    QApplication::processEvents();
    EXPECT_EQ(window_.Documents()->subWindowList().size(), 2);
    EXPECT_EQ(Active(), first);
    EXPECT_TRUE(first->Document().IsModified());
    EXPECT_EQ(prompt_.texts(), QStringList());
}

// Save, Save As and Save Copy As refuse the file of a drawing open in
// another window, named any way, with words: saving over it left two
// windows on one file, each saving over the other's work and both
// autosaving to one copy. A drawing saved over its own file is saved.
TEST_F(FileCommands, SavingOverTheFileOfAnotherOpenDrawingIsRefused)
{
    app::DocumentView* fixture = OpenFixture();
    ASSERT_NE(fixture, nullptr);
    window_.NewDocument();
    app::DocumentView* view = Active();
    ASSERT_NE(view, fixture);
    (void)view->Document().GetDrawing().GetSection(0)->AddLine3(20, 20, 80, 80, true, 1);
    view->Document().SetModifiedFlag();
    chooser_.save = env_.dir().file(QStringLiteral(".")) + QStringLiteral("/rectangle");
    for (const CommandId command : {CommandId::FileSave, CommandId::FileSaveAs, CommandId::FileSaveCopyAs}) {
        SCOPED_TRACE(ToInt(command));
        const auto told = prompt_.texts().size();
        emit window_.commandChosen(ToInt(command));
        QApplication::processEvents();
        ASSERT_EQ(prompt_.texts().size(), told + 1);
        EXPECT_TRUE(prompt_.texts()[told].contains(QLatin1String("is open in another window")));
        EXPECT_EQ(env_.dir().read(QStringLiteral("rectangle.n")), Fixture());
        EXPECT_TRUE(view->Document().GetPathName().isEmpty());
        EXPECT_TRUE(view->Document().IsModified());
    }

    const auto told = prompt_.texts().size();
    window_.Documents()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(fixture->parentWidget()));
    ASSERT_EQ(Active(), fixture);
    emit window_.commandChosen(ToInt(CommandId::FileSaveAs));
    EXPECT_EQ(prompt_.texts().size(), told);
    EXPECT_EQ(env_.dir().read(QStringLiteral("rectangle.n")), Fixture());
}

// A drawing made from a standard has its name before it has a file: saving
// another drawing under that name is refused as for a file on disk, or two
// windows would stand on one file, each saving over the other's work.
TEST_F(FileCommands, SavingUnderTheNameOfAnOpenDrawingNotYetWrittenIsRefused)
{
    app::DocumentView* made = OpenFixture();
    ASSERT_NE(made, nullptr);
    int counter = 0;
    made->Document().RenameLoadedStandard(counter);
    const QString name = made->Document().GetPathName();
    ASSERT_FALSE(QFile::exists(name));
    window_.NewDocument();
    app::DocumentView* view = Active();
    ASSERT_NE(view, made);
    (void)view->Document().GetDrawing().GetSection(0)->AddLine3(20, 20, 80, 80, true, 1);
    view->Document().SetModifiedFlag();
    chooser_.save = name;
    emit window_.commandChosen(ToInt(CommandId::FileSaveAs));
    QApplication::processEvents();
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts()[0].contains(QLatin1String("is open in another window")));
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_TRUE(view->Document().GetPathName().isEmpty());
}

// The question before a changed drawing closes names it as its window's
// title does ("Untitled3", not "Untitled").
TEST_F(FileCommands, TheSaveQuestionNamesTheDrawingAsItsTitleDoes)
{
    for (int i = 0; i < 3; ++i)
        emit window_.commandChosen(ToInt(CommandId::FileNew));
    QApplication::processEvents();
    app::DocumentView* view = Active();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(window_.Documents()->activeSubWindow()->windowTitle(), QStringLiteral("Untitled3"));
    (void)view->Document().GetDrawing().GetSection(0)->AddLine3(20, 20, 80, 80, true, 1);
    view->Document().SetModifiedFlag();

    prompt_.push(platform::PromptResult::Cancel);
    emit window_.commandChosen(ToInt(CommandId::FileClose));
    QApplication::processEvents();
    EXPECT_EQ(prompt_.texts(), QStringList{QStringLiteral("Save changes to Untitled3?")});
    EXPECT_EQ(window_.Documents()->subWindowList().size(), 3);
}

// Exit closes the drawings one after the other: Cancel at one question ends
// the exit there, and the drawings after it are not asked (they were, and
// the exit went on while the program stayed open).
TEST_F(FileCommands, CancelAtAQuestionOfExitEndsTheExit)
{
    for (int i = 0; i < 2; ++i) {
        emit window_.commandChosen(ToInt(CommandId::FileNew));
        QApplication::processEvents();
        app::DocumentView* view = Active();
        ASSERT_NE(view, nullptr);
        (void)view->Document().GetDrawing().GetSection(0)->AddLine3(20, 20, 80, 80, true, 1);
        view->Document().SetModifiedFlag();
    }

    prompt_.push(platform::PromptResult::Cancel);
    emit window_.commandChosen(ToInt(CommandId::Exit));
    QApplication::processEvents();
    EXPECT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(window_.Documents()->subWindowList().size(), 2);
    EXPECT_TRUE(window_.isVisible());
}

// View > Background asks for its picture with autosave off, as every file
// dialog does: a tick of the timer meanwhile writes no copy.
TEST_F(FileCommands, TheBackgroundPictureDialogHoldsTheAutosaveOff)
{
    app::DocumentView* view = OpenChangedFixture();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(apptest::RunDialog<QFileDialog>(window_, ToInt(CommandId::Background), [&](QFileDialog& dialog) {
        EXPECT_FALSE(view->Autosave().OnTimer(view->Document()));
        dialog.reject();
    }));
    EXPECT_FALSE(QFile::exists(env_.dir().file(QStringLiteral("rectangle_tmp.n"))));
    EXPECT_TRUE(view->Autosave().IsEnabled());
}

// View > Load Zoom with no zoom ever saved says so instead of doing nothing
// without a word (the view core's test loads a saved one back).
TEST_F(FileCommands, LoadZoomWithNothingSavedSaysSo)
{
    app::DocumentView* view = OpenFixture();
    ASSERT_NE(view, nullptr);
    const double zoom = view->View().GetZoom();
    prompt_.push(platform::PromptResult::Ok);
    emit window_.commandChosen(ToInt(CommandId::LoadZoom));
    QApplication::processEvents();
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts().front().contains(QStringLiteral("Save Zoom"))) << prompt_.texts().front().toStdString();
    EXPECT_EQ(view->View().GetZoom(), zoom);
}

// View > Background shows the chosen picture at once: the view paints again
// (before, nothing showed until something else made it paint, not even a
// mouse move). A file that is no picture is told, and the view is left
// without a picture.
TEST_F(FileCommands, TheBackgroundPictureShowsAtOnceOrIsToldUnreadable)
{
    app::DocumentView* view = OpenFixture();
    ASSERT_NE(view, nullptr);
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString picture = env_.dir().file(QStringLiteral("board.png"));
    ASSERT_TRUE(image.save(picture));
    const QString notPicture = env_.dir().write(QStringLiteral("notes.png"), QByteArrayLiteral("no picture"));
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } count;
    QApplication::processEvents();
    view->installEventFilter(&count);
    for (const QString& file : {picture, notPicture}) {
        SCOPED_TRACE(file.toStdString());
        count.paints = 0;
        const qsizetype told = prompt_.texts().size();
        if (file == notPicture)
            prompt_.push(platform::PromptResult::Ok);
        ASSERT_TRUE(apptest::RunDialog<QFileDialog>(window_, ToInt(CommandId::Background), [&](QFileDialog& dialog) {
            dialog.selectFile(file);
            static_cast<QDialog&>(dialog).accept();
        }));
        QApplication::processEvents();
        EXPECT_GT(count.paints, 0);
        if (file == picture) {
            EXPECT_NE(view->View().BackgroundPicture(), nullptr);
            EXPECT_EQ(prompt_.texts().size(), told);
        } else {
            EXPECT_EQ(view->View().BackgroundPicture(), nullptr);
            ASSERT_EQ(prompt_.texts().size(), told + 1);
            EXPECT_TRUE(prompt_.texts().back().contains(QStringLiteral("notes.png")));
        }
    }
    view->removeEventFilter(&count);
}

// Closing after an autosave asks Yes/No/Cancel: a save that fails keeps the
// window open with its autosave copy; No then closes it and drops the copy.
TEST_F(FileCommands, AFailedSaveAfterAnAutosaveKeepsTheWindowAndItsCopy)
{
    app::DocumentView* view = OpenChangedFixture();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Autosave().OnTimer(view->Document()));
    const QByteArray copy = env_.dir().read(QStringLiteral("rectangle_tmp.n"));
    ASSERT_FALSE(copy.isEmpty());
    // The file's place is taken by a folder: the save cannot write it.
    ASSERT_TRUE(QFile::remove(path_));
    ASSERT_TRUE(QDir().mkdir(path_));

    for (const platform::PromptResult answer : {platform::PromptResult::Yes, platform::PromptResult::Cancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        prompt_.push(answer);
        if (answer == platform::PromptResult::Yes)
            prompt_.push(platform::PromptResult::Ok); // the failed save is told
        emit window_.commandChosen(ToInt(CommandId::FileClose));
        QApplication::processEvents();
        EXPECT_TRUE(prompt_.exhausted());
        ASSERT_EQ(window_.Documents()->subWindowList().size(), 1);
        EXPECT_EQ(env_.dir().read(QStringLiteral("rectangle_tmp.n")), copy);
    }
    prompt_.push(platform::PromptResult::No);
    emit window_.commandChosen(ToInt(CommandId::FileClose));
    QApplication::processEvents();
    EXPECT_TRUE(window_.Documents()->subWindowList().isEmpty());
    EXPECT_FALSE(QFile::exists(env_.dir().file(QStringLiteral("rectangle_tmp.n"))));
    EXPECT_EQ(prompt_.unexpected(), 0);
}

// Yes at the question that closing asks after an autosave saves the drawing,
// and a saved drawing heads the File menu's recent list as after File > Save.
TEST_F(FileCommands, ADrawingSavedAtItsCloseAfterAnAutosaveHeadsTheRecentList)
{
    app::DocumentView* view = OpenChangedFixture();
    ASSERT_NE(view, nullptr);
    const QString other = env_.dir().write(QStringLiteral("other.n"), Fixture());
    chooser_.open = other;
    emit window_.commandChosen(ToInt(CommandId::FileOpen));
    QApplication::processEvents();
    ASSERT_EQ(Texts(RecentItems(*window_.menuBar())),
              (QStringList{QStringLiteral("&1 ") + other, QStringLiteral("&2 ") + path_}));
    window_.Documents()->setActiveSubWindow(window_.Documents()->subWindowList().front());
    ASSERT_EQ(Active(), view);
    ASSERT_TRUE(view->Autosave().OnTimer(view->Document()));

    prompt_.push(platform::PromptResult::Yes);
    emit window_.commandChosen(ToInt(CommandId::FileClose));
    QApplication::processEvents();
    EXPECT_TRUE(prompt_.exhausted());
    ASSERT_EQ(window_.Documents()->subWindowList().size(), 1);
    EXPECT_EQ(Texts(RecentItems(*window_.menuBar())),
              (QStringList{QStringLiteral("&1 ") + path_, QStringLiteral("&2 ") + other}));
    EXPECT_EQ(prompt_.unexpected(), 0);
}

// The view's autosave tick writes the copy while a drawing command waits
// for its next point, but not while something is dragged with the mouse.
TEST_F(FileCommands, TheAutosaveCopyIsWrittenWhileACommandWaitsButNotDuringADrag)
{
    app::DocumentView* view = OpenFixture();
    ASSERT_NE(view, nullptr);
    (void)view->Document().GetDrawing().GetSection(0)->AddLine3(20, 20, 80, 80, true, 1);
    view->Document().SetModifiedFlag();
    auto* timer = view->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    const auto tick = [timer] {
        timer->start(0);
        QApplication::processEvents();
        timer->stop();
    };
    const QString copy = env_.dir().file(QStringLiteral("rectangle_tmp.n"));
    const platform::DevicePoint p = view->View().Transform().ToDevicePixel(50, 50, DrawContext::GetMirrorFlags());
    const QPoint empty{p.x, p.y};
    const auto mouse = [view, empty](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(empty), QPointF(view->mapToGlobal(empty)), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    };
    mouse(QEvent::MouseButtonPress, Qt::LeftButton); // a box selection begins
    tick();
    EXPECT_FALSE(QFile::exists(copy));
    mouse(QEvent::MouseButtonRelease, Qt::NoButton);

    emit window_.commandChosen(ToInt(CommandId::Line));
    QApplication::processEvents();
    tick();
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(prompt_.unexpected(), 0);
}

// File > Import of a plot file opens its lines as a new drawing whose layer
// bears the file's name.
TEST_F(FileCommands, ImportOfAPlotFileOpensItsLines)
{
    chooser_.open = env_.dir().write(QStringLiteral("plot.plt"), QByteArray("IN;PU;PA0,0;PD;PA4000,0;PU;\n"));
    emit window_.commandChosen(475);
    ASSERT_EQ(window_.Documents()->subWindowList().size(), 1);
    app::DocumentView* view = Active();
    ASSERT_NE(view, nullptr);
    const Section* layer = view->Document().GetDrawing().GetCurrentSection();
    EXPECT_EQ(layer->getName(), QStringLiteral("plot"));
    EXPECT_NE(layer->begin().Get(), nullptr);
    EXPECT_EQ(prompt_.texts(), QStringList());
}

TEST_F(FileCommands, SavingANewDrawingAsksForItsName)
{
    window_.NewDocument();
    app::DocumentView* view = Active();
    ASSERT_NE(view, nullptr);
    emit window_.commandChosen(ToInt(CommandId::FileSave)); // the dialog cancelled
    EXPECT_TRUE(view->Document().GetPathName().isEmpty());
    chooser_.save = env_.dir().file(QStringLiteral("new"));
    emit window_.commandChosen(ToInt(CommandId::FileSave));
    EXPECT_TRUE(QFile::exists(env_.dir().file(QStringLiteral("new.n"))));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("new.n"));
    EXPECT_EQ(prompt_.texts(), QStringList());
}

TEST_F(FileCommands, MergeAddsTheFilesLayersToTheActiveDrawing)
{
    emit window_.commandChosen(476);
    EXPECT_EQ(prompt_.texts(), QStringList()) << "no drawing open: nothing happens";
    app::DocumentView* view = OpenFixture();
    ASSERT_NE(view, nullptr);
    chooser_.open = env_.dir().write(QStringLiteral("second.n"), Fixture());
    prompt_.push(platform::PromptResult::Yes);
    emit window_.commandChosen(476);
    CMorvekDoc& doc = view->Document();
    ASSERT_EQ(doc.GetDrawing().GetSectionCount(), 2);
    EXPECT_TRUE(doc.GetDrawing().GetSection(1)->getName().startsWith(QStringLiteral("second_")));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(prompt_.unexpected(), 0);
    EXPECT_EQ(window_.Documents()->subWindowList().size(), 1);
}

// A command left running (the line command goes on until it is ended) has
// an undo step open for its next object: a merge made meanwhile must not go
// into it, or ending the command takes the merged rules out again. The merge
// is a step of its own: Undo ends the command and takes the merge back, and
// Redo brings it back.
TEST_F(FileCommands, EndingACommandAfterAMergeKeepsTheMergedRules)
{
    app::DocumentView* view = OpenFixture();
    ASSERT_NE(view, nullptr);
    CMorvekDoc& doc = view->Document();
    for (const bool undo : {false, true}) {
        SCOPED_TRACE(undo ? "Undo" : "middle button");
        EXPECT_TRUE(view->RunCommand(ToInt(CommandId::Line)));
        ASSERT_EQ(doc.commandActive, 1);
        chooser_.open = env_.dir().write(QStringLiteral("second.n"), Fixture());
        prompt_.push(platform::PromptResult::Yes);
        emit window_.commandChosen(ToInt(CommandId::FileMerge));
        const int sections = doc.GetDrawing().GetSectionCount();
        ASSERT_GE(sections, 2);
        if (undo)
            emit window_.commandChosen(ToInt(CommandId::Undo));
        else
            QTest::mouseClick(view, Qt::MiddleButton, {}, QPoint(10, 10));
        EXPECT_EQ(doc.commandActive, 0);
        ASSERT_EQ(doc.GetDrawing().GetSectionCount(), sections);
        Section& merged = *doc.GetDrawing().GetSection(sections - 1);
        const auto rules = [&merged] {
            int count = 0;
            for (auto it = merged.begin(); it.NotEqual(merged.end()); it.Next())
                ++count;
            return count;
        };
        EXPECT_EQ(rules(), undo ? 0 : 5);
        if (undo) {
            emit window_.commandChosen(ToInt(CommandId::Redo));
            EXPECT_EQ(rules(), 5);
        }
    }
    EXPECT_EQ(prompt_.unexpected(), 0);
}

// File > Open, Import and Merge of a path that is no file (a pipe nobody
// writes to, a folder, a link named like a drawing to a device that never
// ends) refuse it at once with words that say what it is: no drawing
// opens, and the drawing merged into stays as it was.
TEST_F(FileCommands, APathThatIsNoFileIsRefusedAtOnceWithWords)
{
    app::DocumentView* view = OpenFixture();
    ASSERT_NE(view, nullptr);
    const QByteArray drawing = view->Document().WriteDrawing();
    const test::UnwrittenPipe pipe(env_.dir().file(QStringLiteral("pipe.n")));
    ASSERT_TRUE(pipe.made());
    const QString folder = env_.dir().file(QStringLiteral("folder.n"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString device = env_.dir().file(QStringLiteral("zero.n"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const struct {
        QString path;
        const char* words;
    } paths[] = {{pipe.path(), "it is a pipe, not a file"},
                 {folder, "it is a folder, not a file"},
                 {device, "it is a device, not a file"}};
    for (const CommandId command : {CommandId::FileOpen, CommandId::FileImport, CommandId::FileMerge}) {
        for (const auto& p : paths) {
            SCOPED_TRACE(QStringLiteral("%1 of %2").arg(ToInt(command)).arg(p.path).toStdString());
            const auto told = prompt_.texts().size();
            chooser_.open = p.path;
            emit window_.commandChosen(ToInt(command));
            QApplication::processEvents();
            ASSERT_GT(prompt_.texts().size(), told);
            EXPECT_TRUE(prompt_.texts()[told].endsWith(QLatin1String(p.words))) << prompt_.texts()[told].toStdString();
            EXPECT_EQ(window_.Documents()->subWindowList().size(), 1);
            EXPECT_TRUE(view->Document().WriteDrawing() == drawing) << "the drawing changed";
        }
    }
    EXPECT_FALSE(view->Document().IsModified());
}

// File > Save As and the autosave of a drawing whose file does not fit in
// the memory left say so, and the program goes on with the drawing open as
// it was: its unsaved change, its undo step, its path and title. The
// allocator's failure is forced through the limit on a save's output.
TEST_F(FileCommands, ASaveThatRunsOutOfMemoryIsToldAndTheDrawingStays)
{
    app::DocumentView* view = OpenFixture();
    ASSERT_NE(view, nullptr);
    CMorvekDoc& doc = view->Document();
    {
        UndoTransaction tx(doc.GetDrawing().Undo(), 41, doc.GetDrawing().GetCurrentSection()); // as Construct > Line
        (void)doc.GetDrawing().GetSection(0)->AddLine3(20, 20, 80, 80, true, 1);
        ASSERT_TRUE(tx.commit());
    }
    const QByteArray drawing = doc.WriteDrawing();
    const int steps = doc.GetDrawing().Undo().GetUndoCount();
    chooser_.save = env_.dir().file(QStringLiteral("other.n"));
    view->Autosave().Enable(true);
    prompt_.push(platform::PromptResult::Ok);
    prompt_.push(platform::PromptResult::Ok);
    {
        const auto scarce = platform::SimulateOutputMemory(0);
        emit window_.commandChosen(ToInt(CommandId::FileSaveAs));
        QApplication::processEvents();
        (void)view->Autosave().OnTimer(doc); // a tick of its timer
    }
    const QString refused = QStringLiteral(" could not be saved: not enough memory\nThe file on disk is unchanged.");
    EXPECT_EQ(prompt_.texts(),
              QStringList({chooser_.save + refused, env_.dir().file(QStringLiteral("rectangle_tmp.n")) + refused}));
    ASSERT_EQ(window_.Documents()->subWindowList().size(), 1);
    EXPECT_EQ(Active(), view);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("rectangle.n"));
    EXPECT_EQ(doc.GetPathName(), path_);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetDrawing().Undo().GetUndoCount(), steps);
    EXPECT_TRUE(doc.WriteDrawing() == drawing) << "the drawing changed";
    EXPECT_FALSE(QFile::exists(chooser_.save));
    EXPECT_FALSE(QFile::exists(env_.dir().file(QStringLiteral("rectangle_tmp.n"))));
    EXPECT_EQ(env_.dir().read(QStringLiteral("rectangle.n")), Fixture());
    EXPECT_EQ(prompt_.unexpected(), 0);
}

TEST_F(FileCommands, ClipboardCopyPutsTheSelectionAsScriptText)
{
    app::DocumentView* view = OpenFixture();
    ASSERT_NE(view, nullptr);
    CMorvekDoc& doc = view->Document();
    // With nothing selected what the clipboard holds stays, and the user is
    // told why nothing was copied.
    QGuiApplication::clipboard()->setText(QStringLiteral("from another program"));
    prompt_.push(platform::PromptResult::Ok);
    emit window_.commandChosen(32963);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("from another program"));
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(prompt_.texts().last(), QStringLiteral("Nothing is selected: select the elements to copy first."));

    doc.GetDrawing().GetSection(0)->begin().Get()->SetSelection(1);
    emit window_.commandChosen(32963);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), doc.GetDrawing().GetSelectionAsText());
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QLatin1Char(';')), 1);

    // Paste can't read script text yet: it says so and changes nothing.
    const int steps = doc.GetDrawing().Undo().GetUndoCount();
    emit window_.commandChosen(32964);
    EXPECT_EQ(doc.GetDrawing().Undo().GetUndoCount(), steps);
    ASSERT_EQ(prompt_.texts().size(), 2);
    EXPECT_EQ(prompt_.texts().last(), QStringLiteral("Pasting script text is not supported by this version."));
    QGuiApplication::clipboard()->clear();
    emit window_.commandChosen(32964);
    EXPECT_EQ(prompt_.texts().last(), QStringLiteral("No understandable clipboard data avaible."));
}

TEST_F(FileCommands, ANewDocumentWindowBuildsTheMenusOnce)
{
    apptest::MenuBuildCounter builds;
    window_.menuBar()->installEventFilter(&builds);
    window_.NewDocument();
    QApplication::processEvents();
    const int documentMenus = static_cast<int>(window_.menuBar()->actions().size());
    EXPECT_EQ(builds.added, documentMenus);
    window_.NewDocument();
    QApplication::processEvents();
    EXPECT_EQ(builds.added, documentMenus) << "the same menus stay";
}

TEST_F(FileCommands, ImportOfADxfFileAsksForItsBlocksAndOpensThem)
{
    // The dialog answers itself: "Semmi" clears every row (model space's
    // too, which the file's ENTITIES section holds), the block is ticked,
    // then OK.
    dlg::DxfImportDialogChooser dialogChooser(&window_);
    const auto guard = installDxfImportChooser(dialogChooser);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<dlg::CDXFImportDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton*>(QStringLiteral("Button1088"))->click();
        dialog->List()->topLevelItem(1)->setCheckState(0, Qt::Checked);
        dialog->accept();
    });
    QFile dxf(QStringLiteral(MORVEK_TEST_DATA_DIR "/dxf/lines.dxf"));
    ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
    chooser_.open = env_.dir().write(QStringLiteral("lines.dxf"), dxf.readAll());
    emit window_.commandChosen(475);
    app::DocumentView* view = Active();
    ASSERT_NE(view, nullptr);
    int elements = 0;
    Section* section = view->Document().GetDrawing().GetCurrentSection();
    for (auto it = section->begin(); it.NotEqual(section->end()); it.Next())
        ++elements;
    EXPECT_EQ(elements, 2);
    EXPECT_TRUE(view->Document().GetPathName().isEmpty()); // a save asks where
    EXPECT_EQ(prompt_.texts(), QStringList());
}

// A file whose figures all lie in blocks, OK with no block ticked (as the
// dialog opens): no drawing opens, and the user is told that nothing was
// found. Cancel opens the empty drawing asked for.
TEST_F(FileCommands, ADxfImportOfNoFigureSaysThatNothingWasFound)
{
    test::ScopedLanguage english(env_, test::EnglishTexts());
    dlg::DxfImportDialogChooser dialogChooser(&window_);
    const auto guard = installDxfImportChooser(dialogChooser);
    QFile dxf(QStringLiteral(MORVEK_TEST_DATA_DIR "/dxf/arc_circle.dxf"));
    ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
    chooser_.open = env_.dir().write(QStringLiteral("round.dxf"), dxf.readAll());
    bool offered = false;
    QTimer::singleShot(0, [&offered] {
        auto* dialog = qobject_cast<dlg::CDXFImportDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->List()->topLevelItemCount(), 1);
        offered = dialog->List()->topLevelItem(0)->checkState(0) == Qt::Unchecked;
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    emit window_.commandChosen(ToInt(CommandId::FileOpen));
    QApplication::processEvents();
    EXPECT_TRUE(offered) << "the block is offered unticked";
    EXPECT_TRUE(window_.Documents()->subWindowList().isEmpty());
    EXPECT_EQ(prompt_.texts(), QStringList({chooser_.open + QStringLiteral(" cannot be opened: no figures found in ")
                                            + chooser_.open}));

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<dlg::CDXFImportDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    emit window_.commandChosen(ToInt(CommandId::FileOpen));
    QApplication::processEvents();
    EXPECT_EQ(window_.Documents()->subWindowList().size(), 1);
    EXPECT_EQ(prompt_.texts().size(), 1) << "Cancel says nothing more";
}

TEST_F(FileCommands, ADxfFileOpensWithModelSpaceListedFirstChosenAndAtItsOwnCoordinates)
{
    // The dialog lists model space first, ticked, then the two blocks; OK
    // as it stands draws model space where the file has it.
    dlg::DxfImportDialogChooser dialogChooser(&window_);
    const auto guard = installDxfImportChooser(dialogChooser);
    QStringList rows;
    QList<bool> ticked;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<dlg::CDXFImportDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < dialog->List()->topLevelItemCount(); ++i) {
            rows << dialog->List()->topLevelItem(i)->text(0);
            ticked << (dialog->List()->topLevelItem(i)->checkState(0) == Qt::Checked);
        }
        dialog->accept();
    });
    OpenDataFile(QStringLiteral("dxf/model_space.dxf"), QStringLiteral("model_space.dxf"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], Translate(dlg::DxfImportChoices::kTextModelSpace));
    EXPECT_EQ(rows.mid(1), QStringList({"BOX", "LID"}));
    EXPECT_EQ(ticked, QList<bool>({true, false, false}));
    app::DocumentView* view = Active();
    ASSERT_NE(view, nullptr);
    // The line from (0, 0) to (100, 0) and the extents ezdxf gives.
    Section* section = view->Document().GetDrawing().GetCurrentSection();
    bool line = false;
    double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
    for (auto it = section->begin(); it.NotEqual(section->end()); it.Next()) {
        CElement* e = it.Get();
        if (e->GetLineType() == 2 && e->GetMinX(0, true) == 0.0 && e->GetMaxX(0, true) == 100.0
            && e->GetMaxY(0, true) == 0.0)
            line = true;
        if (e->GetTypeId() == ElementTypeId::Text)
            continue;
        left = std::min(left, e->GetMinX(0, true));
        bottom = std::min(bottom, e->GetMinY(0, true));
        right = std::max(right, e->GetMaxX(0, true));
        top = std::max(top, e->GetMaxY(0, true));
    }
    EXPECT_TRUE(line);
    EXPECT_NEAR(left, -70, 0.001);
    EXPECT_NEAR(bottom, -30, 0.001);
    EXPECT_NEAR(right, 555, 0.001);
    EXPECT_NEAR(top, 150, 0.001);
    EXPECT_EQ(prompt_.texts(), QStringList({QStringLiteral("2 HATCH skipped")})); // told once
}

// The rules of an opened DXF file leave their line type current for what is
// drawn next; the line-type bar then shows that line type, not the one
// chosen before the open.
TEST_F(FileCommands, TheLineTypeBarShowsTheLineTypeADxfFileLeftCurrent)
{
    COptions options;
    const auto installed = COptions::Install(options);
    options.SetLineType(1);
    window_.CreateBars(catalogue_, shell::ToolbarButtons{});
    window_.FillLineTypeCombo(
        {{1, QStringLiteral("Cut")}, {2, QStringLiteral("Partial cut")}, {3, QStringLiteral("Crease")}}, 1, 1);
    ASSERT_EQ(window_.LineTypes()->SelectedLineType(), 1);
    dlg::DxfImportDialogChooser dialogChooser(&window_);
    const auto guard = installDxfImportChooser(dialogChooser);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<dlg::CDXFImportDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->accept();
    });
    OpenDataFile(QStringLiteral("dxf/model_space.dxf"), QStringLiteral("model_space.dxf"));
    ASSERT_NE(Active(), nullptr);
    const int left = options.GetLineType(); // that of the file's last rule's layer
    ASSERT_NE(left, 1);
    EXPECT_EQ(window_.LineTypes()->SelectedLineType(), left);
}

} // namespace
