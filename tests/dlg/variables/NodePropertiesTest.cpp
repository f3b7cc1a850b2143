// The node dialog on a drawing: the checks of OK in their order, the
// replacement of the node in one undo step, the secondary relativity
// option, the reference entries; the point selection among coinciding
// nodes; and both widgets wired.
#include "forms/variables/NodeProperties.h"
#include "dlg/variables/PropPointDlg.h"
#include "dlg/variables/VariableDlg.h"
#include "dlg/variables/VariableEditCtrl.h"

#include "common/LanguageTestSupport.h"
#include "document/MorvekDoc.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "platform/Prompt.h"
#include "section/UndoManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using dlg::NodeForm;
using dlg::NodeProperties;
using Mode = NodeForm::Mode;

class NodePropertiesTest : public testing::Test {
protected:
    void SetUp() override
    {
        NodeTable& nodes = doc.GetDrawing().Nodes();
        a = nodes.AddPoint(10, 10, false);
        b = nodes.AddPoint(20, 10, false);
        c = nodes.AddPoint(30, 10, false);
        twin = nodes.AddPoint(10, 10, false); // on a's spot, so of a's name
        ASSERT_TRUE(doc.GetDrawing().Variables().AddVariable(QStringLiteral("Loop"), QStringLiteral("Loop+1"), {}, 1000, true));
        // b is placed relative to a, c relative to b.
        nodes.GetNode(b)->MakeOffset(nodes.GetNode(a), QStringLiteral("10"), QStringLiteral("0"));
        nodes.GetNode(c)->MakeOffset(nodes.GetNode(b), QStringLiteral("10"), QStringLiteral("0"));
    }
    NodeForm Cardinal(int reference, const char* dx, const char* dy)
    {
        NodeForm f = NodeProperties(doc, a, true).Load();
        f.mode = Mode::Cardinal;
        f.reference = reference;
        f.dx = QString::fromLatin1(dx);
        f.dy = QString::fromLatin1(dy);
        return f;
    }
    double X(int n)
    {
        doc.GetDrawing().Nodes().SetCacheValid(false);
        return doc.GetDrawing().Nodes().GetNode(n)->GetX();
    }

    test::ScopedTestEnvironment env;
    test::ScopedLanguage language{env, "[681]\nENG=circular\n[682]\nENG=reference\n[376]\nENG=empty\n"
                                       "[378]\nENG=refused %1\n[2164]\nENG=%1 fails %2\n[2166]\nENG=no %1\n"
                                       "[2171]\nENG=%1 no power\n"};
    platform::ScriptedPrompt prompt;
    platform::ScopedOverride<platform::Prompt*> installed = platform::installPrompt(prompt);
    CMorvekDoc doc;
    int a = -1, b = -1, c = -1, twin = -1;
};

TEST_F(NodePropertiesTest, OkChecksComeInOrder)
{
    const struct {
        NodeForm form;
        const char* message; // nullptr: accepted
    } cases[] = {
        {Cardinal(-1, "Loop", ""), "circular"},     // all three faults: 681 first
        {Cardinal(-1, "5", ""), "reference"},       // then 682
        {Cardinal(a, "5", "1"), "reference"},        // its own reference
        {Cardinal(b, "5", "1"), "reference"},        // b is built on a
        {Cardinal(c, "5", "1"), "reference"},        // c through b
        {Cardinal(twin, "5", ""), "empty"},          // then 376
        {Cardinal(twin, "5", "  "), "empty"},
        {Cardinal(twin, "A*(2", "0"), "A*(2 fails 7"},   // then a formula that does not evaluate
        {Cardinal(twin, "5", "B/(A-200)"), "B/(A-200) fails 2"},
        {[&] {
             NodeForm f = Cardinal(twin, "5", "0");
             f.secondary = true;
             f.rotation = QStringLiteral("(90"); // the centre left empty is fine
             return f;
         }(),
         "(90 fails 7"},
        {Cardinal(twin, "5", "A^2"), "A^2 no power"}, // "^" negates: no power
        {Cardinal(twin, "A/2", "0"), nullptr},      // a node on the same spot is a fine reference
    };
    NodeProperties properties(doc, a, true);
    for (const auto& row : cases) {
        const int before = static_cast<int>(prompt.texts().size());
        EXPECT_EQ(properties.Apply(row.form), row.message == nullptr);
        if (row.message) {
            ASSERT_EQ(static_cast<int>(prompt.texts().size()), before + 1);
            EXPECT_EQ(prompt.texts().back(), QString::fromLatin1(row.message)) << row.form.dx.toStdString();
            EXPECT_EQ(doc.GetDrawing().Undo().GetUndoCount(), 0);
        }
    }
    EXPECT_EQ(doc.GetDrawing().Nodes().GetNode(a)->GetKind(), NodeKind::Offset);
    EXPECT_EQ(X(a), 10.0 + 100.0); // A is 200
    EXPECT_EQ(X(c), 130.0);        // its followers moved with it
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetDrawing().Undo().NextUndo()->title, NodeProperties::kTextUndoTitle);
    doc.GetDrawing().Undo().Undo();
    EXPECT_EQ(doc.GetDrawing().Nodes().GetNode(a)->GetKind(), NodeKind::Absolute);
    EXPECT_EQ(X(a), 10.0);
}

// A name no variable has counts as 0, so a misspelt one would put the node
// at its reference: OK names them all once and takes the formulas only on Yes.
TEST_F(NodePropertiesTest, FormulasNamingNoVariableAreAskedFirst)
{
    NodeProperties properties(doc, a, true);
    NodeForm f = Cardinal(twin, "Wdth+A/2", "Wdth-Dpth");
    f.secondary = true;
    f.centreX = QStringLiteral("sin(30)*Lid"); // a function is no variable
    prompt.push(platform::PromptResult::No);
    EXPECT_FALSE(properties.Apply(f));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("no Wdth, Dpth, Lid")});
    EXPECT_EQ(doc.GetDrawing().Nodes().GetNode(a)->GetKind(), NodeKind::Absolute);
    EXPECT_EQ(doc.GetDrawing().Undo().GetUndoCount(), 0);
    prompt.push(platform::PromptResult::Yes);
    ASSERT_TRUE(properties.Apply(f));
    EXPECT_EQ(doc.GetDrawing().Nodes().GetNode(a)->GetDxFormula(), QStringLiteral("Wdth+A/2"));
    ASSERT_TRUE(doc.GetDrawing().Variables().AddVariable(QStringLiteral("Wdth"), QStringLiteral("5"), {}, 1000, true));
    ASSERT_TRUE(doc.GetDrawing().Variables().AddVariable(QStringLiteral("Dpth"), QStringLiteral("1"), {}, 1000, true));
    ASSERT_TRUE(doc.GetDrawing().Variables().AddVariable(QStringLiteral("Lid"), QStringLiteral("2"), {}, 1000, true));
    const qsizetype asked = prompt.texts().size();
    EXPECT_TRUE(properties.Apply(f));
    EXPECT_EQ(prompt.texts().size(), asked);
}

TEST_F(NodePropertiesTest, RadiusModeNeedsAnEndNodeNotBuiltOnTheNode)
{
    NodeProperties properties(doc, a, true);
    NodeForm f = properties.Load();
    f.mode = Mode::Radius;
    f.reference = twin;
    f.radius1 = QStringLiteral("20");
    EXPECT_FALSE(properties.Apply(f)); // no end node
    f.end = c;
    EXPECT_FALSE(properties.Apply(f)); // built on a
    EXPECT_EQ(prompt.texts(), QStringList({QStringLiteral("reference"), QStringLiteral("reference")}));
    f.end = doc.GetDrawing().Nodes().AddPoint(10, 30, false);
    f.separateDistance = true;
    EXPECT_FALSE(properties.Apply(f)); // the second radius is empty
    f.radius2 = QStringLiteral("20");
    EXPECT_TRUE(properties.Apply(f));
    const NodeForm back = properties.Load();
    EXPECT_EQ(back.mode, Mode::Radius);
    EXPECT_TRUE(back.separateDistance);
    EXPECT_EQ(back.radius2, QStringLiteral("20"));
    EXPECT_EQ(back.end, f.end);
}

// Radius mode with distances that do not reach each other from the two
// nodes (5 and 5 from nodes 20 apart): the node has no crossing point and
// would be put halfway between the nodes, where no typed distance holds; OK
// took that without a word. It now asks, and No changes nothing.
TEST_F(NodePropertiesTest, DistancesThatCannotBeKeptAreAsked)
{
    const int end = doc.GetDrawing().Nodes().AddPoint(10, 30, false);
    NodeProperties properties(doc, a, true);
    NodeForm f = properties.Load();
    f.mode = Mode::Radius;
    f.reference = twin;
    f.end = end;
    f.radius1 = QStringLiteral("5");
    prompt.push(platform::PromptResult::No);
    EXPECT_FALSE(properties.Apply(f));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().front().startsWith(QStringLiteral("The distances 5 and 5 cannot both be kept: the "
                                                                 "two nodes lie 20 apart")));
    EXPECT_EQ(doc.GetDrawing().Nodes().GetNode(a)->GetKind(), NodeKind::Absolute);
    EXPECT_EQ(doc.GetDrawing().Undo().GetUndoCount(), 0);
    prompt.push(platform::PromptResult::Yes);
    EXPECT_TRUE(properties.Apply(f));
    EXPECT_EQ(doc.GetDrawing().Nodes().GetNode(a)->GetKind(), NodeKind::TwoDistances);

    // Distances that meet (also touching: 10 and 10) are taken unasked.
    for (const char* r : {"10", "15"}) {
        f.radius1 = QString::fromLatin1(r);
        const qsizetype asked = prompt.texts().size();
        EXPECT_TRUE(properties.Apply(f)) << r;
        EXPECT_EQ(prompt.texts().size(), asked) << r;
    }
}

// OK on a node as it was loaded (the dialog opened only to look) made an
// undo step that changed nothing and marked the drawing modified, so closing
// it asked to save. Nothing is kept now, for a fixed and a relative node.
TEST_F(NodePropertiesTest, OkOnAnUnchangedNodeKeepsNoStep)
{
    doc.GetDrawing().Undo().Reset();
    doc.SetModifiedFlag(false);
    for (int node : {a, b}) {
        NodeProperties properties(doc, node, true);
        EXPECT_TRUE(properties.Apply(properties.Load())) << node;
        EXPECT_EQ(doc.GetDrawing().Undo().GetUndoCount(), 0) << node;
        EXPECT_FALSE(doc.IsModified()) << node;
    }
    NodeProperties properties(doc, b, true);
    NodeForm renamed = properties.Load();
    renamed.name = QStringLiteral("corner");
    EXPECT_TRUE(properties.Apply(renamed));
    EXPECT_EQ(doc.GetDrawing().Undo().GetUndoCount(), 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(NodePropertiesTest, FixedPositionsKeepWholeMicrometres)
{
    NodeProperties properties(doc, b, true);
    EXPECT_EQ(properties.RelativeMode(), Mode::Cardinal);
    NodeForm f = properties.Load();
    EXPECT_EQ(f.mode, Mode::Cardinal);
    f.mode = Mode::Fixed;
    f.x = 10.0004;
    f.y = -3.5;
    f.name = QString();
    ASSERT_TRUE(properties.Apply(f));
    const NodeForm back = properties.Load();
    EXPECT_EQ(back.mode, Mode::Fixed);
    EXPECT_EQ(back.x, 10.0);
    EXPECT_EQ(back.y, -3.5);
    EXPECT_TRUE(back.name.isEmpty());
    EXPECT_EQ(NodeProperties(doc, a, true).RelativeMode(), Mode::Cardinal); // absolute
}

TEST_F(NodePropertiesTest, SecondaryRelativityFollowsTheOption)
{
    doc.GetDrawing().Nodes().GetNode(a)->SetRotationFormulas(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("90"));
    EXPECT_TRUE(NodeProperties(doc, a, true).Load().secondary);
    NodeProperties off(doc, a, false);
    NodeForm f = off.Load();
    EXPECT_FALSE(f.secondary);
    f.secondary = true; // cannot be set with the option off
    f.rotation = QStringLiteral("90+"); // nor are its texts looked at
    // OK keeps the node's own turn: a node of a standard placed at an origin
    // stays where it is shown instead of going back to the standard's own.
    const double x = X(a); // (10, 10) turned a quarter about the origin
    ASSERT_NEAR(x, -10.0, 1e-9);
    ASSERT_TRUE(off.Apply(f));
    const CNodePoint& node = *doc.GetDrawing().Nodes().GetNode(a);
    EXPECT_EQ(node.GetRotationCenterXFormula(), QStringLiteral("0"));
    EXPECT_EQ(node.GetRotationAngleFormula(), QStringLiteral("90"));
    EXPECT_NEAR(X(a), x, 1e-9);
    // With the option on, a cleared check takes the turn away.
    NodeProperties on(doc, a, true);
    f = on.Load();
    ASSERT_TRUE(f.secondary);
    f.secondary = false;
    ASSERT_TRUE(on.Apply(f));
    EXPECT_TRUE(doc.GetDrawing().Nodes().GetNode(a)->GetRotationAngleFormula().isEmpty());
}

TEST_F(NodePropertiesTest, ReferenceEntriesLeaveOutOnlyTheEditedNode)
{
    QList<int> offered;
    for (const auto& [text, slot] : NodeProperties(doc, a, true).ReferenceEntries()) {
        offered << slot;
        EXPECT_EQ(text, NodeProperties(doc, a, true).EntryText(slot));
    }
    EXPECT_FALSE(offered.contains(a));
    EXPECT_TRUE(offered.contains(twin));
    EXPECT_TRUE(offered.contains(doc.GetDrawing().GetOriginNode()));
}

TEST_F(NodePropertiesTest, CoincidingNodesAreListedInSlotOrder)
{
    EXPECT_EQ(dlg::NodesAt(doc.GetDrawing().Nodes(), twin, 1.0), (std::vector<int>{a, twin}));
    EXPECT_EQ(dlg::NodesAt(doc.GetDrawing().Nodes(), c, 1.0), (std::vector<int>{c}));
}

TEST_F(NodePropertiesTest, SelectPointDialogGivesTheChosenSlotOrNone)
{
    const std::vector<int> here{a, twin};
    {
        dlg::CSelectPointDlg dialog(nullptr, doc.GetDrawing().Nodes(), here);
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("List"));
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(1)->text(1).toInt(), twin);
        QTimer::singleShot(0, &dialog, [&] { emit dialog.findChild<QDialogButtonBox*>()->accepted(); });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.Result(), -1); // OK without a selection
    }
    {
        dlg::CSelectPointDlg dialog(nullptr, doc.GetDrawing().Nodes(), here);
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("List"));
        list->topLevelItem(1)->setSelected(true);
        QTimer::singleShot(0, &dialog, [&] { emit dialog.findChild<QDialogButtonBox*>()->accepted(); });
        dialog.exec();
        EXPECT_EQ(dialog.Result(), twin);
    }
    {
        dlg::CSelectPointDlg dialog(nullptr, doc.GetDrawing().Nodes(), here);
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("List"));
        list->topLevelItem(0)->setSelected(true);
        dialog.show();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
        EXPECT_EQ(dialog.Result(), -1); // below the rows
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

// OK did nothing while no row was chosen, though the first row showed
// the list's frame as if it were: OK stands disabled until a row is
// chosen, and then gives that row's node.
TEST_F(NodePropertiesTest, SelectPointOkWaitsForAChosenRow)
{
    dlg::CSelectPointDlg dialog(nullptr, doc.GetDrawing().Nodes(), {a, twin});
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("List"));
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    dialog.show();
    EXPECT_FALSE(ok->isEnabled());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(1)).center());
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result(), twin);
}

// The widget: the fields loaded, the mode's controls enabled, a pick that
// keeps what was typed, and OK applying the form.
TEST_F(NodePropertiesTest, DialogIsWired)
{
    NodeProperties properties(doc, a, false);
    NodeForm form = properties.Load();
    {
        dlg::CPropPointDlg dialog(nullptr, properties, form);
        EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("X"))->isEnabled());
        EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("Secondary"))->isEnabled());
        dialog.findChild<QAbstractButton*>(QStringLiteral("Relative"))->click();
        EXPECT_TRUE(dialog.findChild<QAbstractButton*>(QStringLiteral("Cardinal"))->isChecked());
        EXPECT_FALSE(dialog.findChild<QLineEdit*>(QStringLiteral("X"))->isEnabled());
        EXPECT_FALSE(dialog.Field("Radius")->isEnabled());
        dialog.Field("dx")->SetText(QStringLiteral("A/2"));
        dialog.Field("dy")->SetText(QStringLiteral("0"));
        QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton*>(QStringLiteral("PickReference"))->click(); });
        EXPECT_EQ(dialog.exec(), dlg::CPropPointDlg::kEndPickReference);
    }
    EXPECT_EQ(form.dx, QStringLiteral("A/2"));
    EXPECT_EQ(form.mode, Mode::Cardinal);
    EXPECT_EQ(doc.GetDrawing().Nodes().GetNode(a)->GetKind(), NodeKind::Absolute); // nothing changed by the pick
    form.reference = twin; // what the pick's callback does
    dlg::CPropPointDlg dialog(nullptr, properties, form);
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("Reference"))->currentData().toInt(), twin);
    EXPECT_EQ(dialog.Field("dx")->Text(), QStringLiteral("A/2"));
    QTimer::singleShot(0, &dialog, [&] { dialog.OnOK(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(X(a), 110.0);
}

// The formula fields are one line high: Return confirms the dialog, as in
// its other fields, instead of starting a second line out of sight that
// the next number typed would join (10, Return, 5 would read 105).
TEST_F(NodePropertiesTest, ReturnInAFormulaFieldConfirmsTheDialog)
{
    NodeProperties properties(doc, a, true);
    NodeForm form = Cardinal(twin, "0", "0");
    dlg::CPropPointDlg dialog(nullptr, properties, form);
    dialog.show();
    dialog.Field("dx")->selectAll();
    QTest::keyClicks(dialog.Field("dx"), QStringLiteral("10"));
    QTest::keyClick(dialog.Field("dx"), Qt::Key_Return);
    EXPECT_EQ(dialog.Field("dx")->Text(), QStringLiteral("10"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(X(a), 20.0);
}

// The dialog opens in the node's name: a name typed at once replaces the one
// shown, as the first field of a dialog does; it was added after it, so P1
// typed over "10.000000;10.000000" named the node "10.000000;10.000000P1".
TEST_F(NodePropertiesTest, ANameTypedAtOnceReplacesTheNameShown)
{
    NodeProperties properties(doc, a, true);
    NodeForm form = properties.Load();
    dlg::CPropPointDlg dialog(nullptr, properties, form);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("Name"));
    ASSERT_EQ(dialog.focusWidget(), name);
    QTest::keyClicks(name, QStringLiteral("P1"));
    EXPECT_EQ(name->text(), QStringLiteral("P1"));
}

// A text pasted into a formula field stays on its one line: a value copied
// from a table ends with a line break, which put the caret on a second line
// out of sight, so the field looked empty and a value typed again joined the
// pasted one (12 pasted, 12 typed reads 1212).
TEST_F(NodePropertiesTest, APasteStaysOnTheFormulaFieldsOneLine)
{
    NodeProperties properties(doc, a, true);
    NodeForm form = Cardinal(twin, "0", "0");
    dlg::CPropPointDlg dialog(nullptr, properties, form);
    dialog.show();
    dlg::CVariableEditCtrl* dx = dialog.Field("dx");
    for (const char* copied : {"12\r\n", "12\n", "1\n2"}) {
        SCOPED_TRACE(copied);
        QApplication::clipboard()->setText(QString::fromLatin1(copied));
        dx->selectAll();
        dx->paste();
        EXPECT_FALSE(dx->Text().contains(QLatin1Char('\n')) || dx->Text().contains(QLatin1Char('\r')));
        EXPECT_EQ(dx->textCursor().blockNumber(), 0) << "the caret stays on the line shown";
    }
    QApplication::clipboard()->setText(QStringLiteral("12\r\n"));
    dx->selectAll();
    dx->paste();
    EXPECT_EQ(dx->Text(), QStringLiteral("12"));
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(X(a), 22.0);
}

} // namespace

namespace {

// Add Variable: a taken name is refused and asked again; the new variable
// is one undo step of its own, kept when the node dialog is cancelled.
TEST_F(NodePropertiesTest, AddVariableIsUndoableAndOutlivesCancel)
{
    NodeProperties properties(doc, a, true);
    NodeForm form = properties.Load();
    dlg::CPropPointDlg dialog(nullptr, properties, form);
    int shown = 0;
    std::function<void()> answer = [&] {
        auto* prop = qobject_cast<dlg::CVariablePropDlg*>(QApplication::activeModalWidget());
        if (!prop) {
            QTimer::singleShot(10, answer);
            return;
        }
        prop->SetTexts(++shown == 1 ? QStringLiteral("Loop") : QStringLiteral("Flap"), QStringLiteral("A/4"), {});
        prop->accept();
        if (shown == 1)
            QTimer::singleShot(10, answer);
    };
    QTimer::singleShot(10, answer);
    dialog.OnAddVariable();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(prompt.texts(), QStringList({QStringLiteral("refused 4")}));
    EXPECT_EQ(doc.GetDrawing().Variables().Evaluate(QStringLiteral("Flap")), 50.0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetDrawing().Undo().GetUndoCount(), 1);
    dialog.reject();
    doc.GetDrawing().Undo().Undo();
    EXPECT_FALSE(doc.GetDrawing().Variables().Exists(QStringLiteral("Flap")));
}

} // namespace
