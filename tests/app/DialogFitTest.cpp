// Every dialog of the program opened offscreen at the default font, with the
// English texts: no visible control is smaller than its size hint (a text
// field: than its text, its placeholder and a number of eight characters),
// no two sibling widgets overlap, no label, button or list header cuts its
// text. Each tab of a tabbed dialog is looked at in turn. The arc and
// ellipse dialogs' fields sit clear of the sketch drawn behind them.
// MORVEK_DIALOG_PICTURES=<folder> saves a picture of each dialog (and of each
// of its tabs) there, to look at by eye.
#include "app/AboutDialog.h"
#include "display/DrawContext.h"
#include "dlg/layout/AutoInstanceDlg.h"
#include "dlg/layout/BobstWoodDlg.h"
#include "dlg/linetypes/BridgeSettingDlg.h"
#include "dlg/layout/CalcLayoutDlg.h"
#include "dlg/modify/ChamferDlg.h"
#include "dlg/construct/ConstructDialogs.h"
#include "dlg/construct/CoordinateDialog.h"
#include "dlg/import/DXFImportDlg.h"
#include "dlg/construct/EdgeDlg.h"
#include "dlg/output/ExportsEditor.h"
#include "dlg/options/KeySettingDlg.h"
#include "dlg/options/LanguageDlg.h"
#include "dlg/layers/LayerChoiceDlgs.h"
#include "dlg/layers/LayerDlg.h"
#include "dlg/measure/LineLengthDlg.h"
#include "dlg/linetypes/LineTypePropDlg.h"
#include "dlg/linetypes/LineTypesDlg.h"
#include "forms/variables/NodeProperties.h"
#include "dlg/common/OneParamDlg.h"
#include "dlg/output/PrinterSetupDlg.h"
#include "dlg/variables/PropPointDlg.h"
#include "dlg/properties/PropertiesDriver.h"
#include "dlg/properties/PropertyPages.h"
#include "dlg/properties/PropertySheet.h"
#include "dlg/construct/RelativeLineDlg.h"
#include "dlg/layers/SelectionWizard.h"
#include "dlg/options/SettingsPathDlg.h"
#include "dlg/construct/ShapeDialogs.h"
#include "dlg/standards/StdCollectionDlg.h"
#include "dlg/standards/StdInstallDlg.h"
#include "dlg/variables/VariableDlg.h"
#include "forms/variables/VariableEdits.h"
#include "dlg/layout/WoodDlg.h"
#include "document/MorvekDoc.h"
#include "exchange/dxf/DxfBlock.h"
#include "element/NodePoint.h"
#include "element/Text.h"
#include "exchange/export/ExportManager.h"
#include "gui/OptionTreeDlg.h"
#include "linetype/LinetypeTable.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/Prompt.h"
#include "element/NodeTable.h"
#include "section/Section.h"

#include "common/LanguageTestSupport.h"
#include "common/TempDir.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

// Where a widget is, for the messages: its class and object name or text.
QString Describe(const QWidget* w)
{
    // The class name from the meta-object is the fallback; the object name is preferred, and for
    // an unnamed label, button or line edit its shown text is used, so an unnamed QPushButton
    // reading OK is described as QPushButton "OK".
    QString what = QString::fromLatin1(w->metaObject()->className());
    QString name = w->objectName();
    if (name.isEmpty()) {
        if (auto* label = qobject_cast<const QLabel*>(w))
            name = label->text();
        else if (auto* button = qobject_cast<const QAbstractButton*>(w))
            name = button->text();
        else if (auto* edit = qobject_cast<const QLineEdit*>(w))
            name = edit->text();
    }
    return name.isEmpty() ? what : what + QStringLiteral(" \"") + name + QLatin1Char('"');
}

// The widths of the lines of a text as the font draws them, '&' mnemonics
// taken out.
int TextWidth(const QFontMetrics& fm, QString text, bool mnemonic)
{
    // A doubled ampersand is a literal one, so it is parked as a \x01 placeholder while the single
    // mnemonic markers are removed, then put back as one '&': "Save && &Close" becomes "Save &
    // Close".
    if (mnemonic)
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    // Starts at zero, so an empty text needs no width; each line is measured on its own and the
    // widest one is what the control must hold.
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// Whether the widget belongs to the inside of a compound control (a spin
// box's edit, a combo's list, a scroll area's bars, a view's item widgets),
// which that control lays out itself.
bool IsInternal(const QWidget* w, const QWidget* top)
{
    // Walks from the widget up to, but not including, the dialog, so a widget counts as internal
    // when any ancestor on that path is.
    for (const QWidget* p = w; p && p != top; p = p->parentWidget()) {
        // Qt names its own helper children with a qt_ prefix, but the ones directly under a
        // QTabWidget (its tab bar and page stack) are not treated as internal, so the pages below
        // them are still checked.
        if (p->objectName().startsWith(QLatin1String("qt_")) && !qobject_cast<const QTabWidget*>(p->parentWidget()))
            return true;
        const QWidget* parent = p->parentWidget();
        // The dialog itself is excluded as a parent, so if the dialog were a scroll area its
        // direct children would still be checked; anything deeper inside a scroll area, such as a
        // view's viewport and its contents, is skipped.
        if (parent && parent != top &&
            (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent) ||
             qobject_cast<const QAbstractScrollArea*>(parent)))
            return true;
    }
    return false;
}

// The controls held to their size hint; line edits are tested before this one, since their hint
// does not depend on their text.
bool IsControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The faults of the dialog as it shows now.
void CollectFaults(QWidget& dialog, std::set<QString>& faults)
{
    // Searches recursively, so widgets on every tab page and inside every group box are found, not
    // just the dialog's direct children.
    const QList<QWidget*> all = dialog.findChildren<QWidget*>();
    std::vector<QWidget*> shown;
    for (QWidget* w : all) {
        // Separate windows such as popups are left out, and so are widgets hidden relative to the
        // dialog, which includes those on tab pages that are not current; the tab pages are
        // therefore covered by calling this again after each tab switch.
        if (!w->isWindow() && w->isVisibleTo(&dialog) && !IsInternal(w, &dialog))
            shown.push_back(w);
    }
    for (QWidget* w : shown) {
        const QString where = Describe(w);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // A field's size hint is a fixed 17 characters whatever it
            // holds; it needs room for its text or placeholder, and for a
            // number such as "-123.456".
            QStyleOptionFrame option;
            option.initFrom(edit);
            // The style's contents rectangle is the part of the field inside its frame where text
            // can be drawn.
            const QRect inner = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            const QMargins margins = edit->textMargins();
            // For example, a contents rectangle 100 px wide with no text margins leaves 96 px for
            // the text.
            const int room = inner.width() - margins.left() - margins.right() - 4; // 2 px each side of the text
            const QFontMetrics fm = edit->fontMetrics();
            // The needed width is the widest of the sample number, the placeholder and, for a
            // normal echo mode only, the current text; in a password-style mode the shown
            // characters are not the text, so it is not measured.
            const int need = std::max({fm.horizontalAdvance(QStringLiteral("-123.456")),
                                       fm.horizontalAdvance(edit->placeholderText()),
                                       edit->echoMode() == QLineEdit::Normal ? fm.horizontalAdvance(edit->text()) : 0});
            if (need > room)
                faults.insert(QStringLiteral("%1 shows %2 of %3 px").arg(where).arg(room).arg(need));
            // The height uses the hint itself, since a field's hint height depends on its font and
            // style, not on its text.
            if (edit->height() < edit->sizeHint().height())
                faults.insert(QStringLiteral("%1 is %2 px high, needs %3").arg(where).arg(edit->height()).arg(edit->sizeHint().height()));
        } else if (IsControl(w)) {
            const QSize hint = w->sizeHint();
            auto* label = qobject_cast<QLabel*>(w);
            const bool wraps = label && label->wordWrap();
            // A push button's hint asks for a style's least width whatever
            // its text, and a control given a fixed width is sized on
            // purpose: both are held to their text alone (below).
            const bool sized = qobject_cast<QPushButton*>(w) || w->minimumWidth() == w->maximumWidth();
            // Word-wrapping labels are exempt from the width test, since they can be narrower than
            // their hint by using more lines; their height is checked instead.
            if (w->width() < hint.width() && !wraps && !sized)
                faults.insert(QStringLiteral("%1 is %2 px wide, needs %3").arg(where).arg(w->width()).arg(hint.width()));
            // A wrapping label whose widest line already fits its contents width is only held to
            // one font line of height.
            const bool oneLine = wraps && TextWidth(label->fontMetrics(), label->text(), false) <= label->contentsRect().width();
            // A wrapping label that really wraps needs the larger of its hint height and the
            // height it asks for at its current width: one that wraps to three lines needs about
            // three line heights, even if its hint asks for fewer.
            const int height = wraps && !oneLine ? std::max(hint.height(), label->heightForWidth(w->width()))
                                                 : (oneLine ? label->fontMetrics().height() : hint.height());
            if (w->height() < height)
                faults.insert(QStringLiteral("%1 is %2 px high, needs %3").arg(where).arg(w->height()).arg(height));
        }
        // Only plain, unwrapped text labels without a pixmap are measured, since rich text markup
        // measured as plain characters would give a wrong width.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && label->pixmap().isNull() &&
                                                    label->textFormat() != Qt::RichText &&
                                                    !Qt::mightBeRichText(label->text())) {
            // The margin is taken off both sides of the contents rectangle.
            const int room = label->contentsRect().width() - 2 * label->margin();
            // Ampersands are treated as mnemonics only when the label has a buddy, because that is
            // when QLabel hides the marker; without a buddy the '&' is drawn and takes room.
            const int need = TextWidth(label->fontMetrics(), label->text(), label->buddy() != nullptr);
            if (need > room)
                faults.insert(QStringLiteral("%1 cuts its text (%2 of %3 px)").arg(where).arg(room).arg(need));
        }
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            // The room is the contents width less the style's button margin and, when there is an
            // icon, its width plus a 4 px gap: 80 px of contents, a 6 px margin and a 16 px icon
            // leave 54 px for the text.
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            const int room = button->contentsRect().width() - margin - icon;
            // Button texts are always measured with their mnemonic markers removed.
            const int need = TextWidth(button->fontMetrics(), button->text(), true);
            if (need > room)
                faults.insert(QStringLiteral("%1 cuts its text (%2 of %3 px)").arg(where).arg(room).arg(need));
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            // Headers sit inside the view's scroll area, so they are skipped as internal above and
            // are looked up here through the view instead.
            for (QHeaderView* header : view->findChildren<QHeaderView*>()) {
                if (!header->isVisibleTo(&dialog) || header->orientation() != Qt::Horizontal)
                    continue;
                // The style's header margin is counted on both sides of the text: a 60 px title
                // with a 4 px margin needs a 68 px section.
                const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                const QFontMetrics fm(header->font());
                for (int i = 0; i < header->count(); ++i) {
                    if (header->isSectionHidden(i))
                        continue;
                    // The title comes from the model in its display role, since the header draws
                    // that text.
                    const QString text = view->model()->headerData(i, Qt::Horizontal).toString();
                    const int need = TextWidth(fm, text, false) + 2 * margin;
                    if (header->sectionSize(i) < need)
                        faults.insert(QStringLiteral("%1: header \"%2\" is %3 px wide, needs %4")
                                          .arg(where, text)
                                          .arg(header->sectionSize(i))
                                          .arg(need));
                }
            }
        }
    }
    // Siblings that overlap.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Each unordered pair is tested once; the test only compares siblings, because a geometry
        // is relative to its parent, and two widgets that merely share an edge do not intersect.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            QWidget* a = shown[i];
            QWidget* b = shown[j];
            if (a->parentWidget() != b->parentWidget())
                continue;
            if (a->geometry().intersects(b->geometry()))
                faults.insert(QStringLiteral("%1 overlaps %2").arg(Describe(a), Describe(b)));
        }
    }
}

// Shows the dialog, checks it and each page of its tab widgets; saves the
// pictures when asked.
QStringList Faults(QWidget& dialog, const QString& name)
{
    // Showing the dialog and running the pending events lets the layouts settle, so the measured
    // geometries are the ones the user would see.
    dialog.show();
    QApplication::processEvents();
    // Kept in a set, so a fault seen on the first view and again after each tab switch is reported
    // once, and the messages come back sorted.
    std::set<QString> faults;
    const QString folder = qEnvironmentVariable("MORVEK_DIALOG_PICTURES");
    // Pictures are saved only when the folder is named and can be created; a failed save does not
    // fail the test.
    auto picture = [&](const QString& suffix) {
        if (!folder.isEmpty() && QDir().mkpath(folder))
            (void)dialog.grab().save(folder + QLatin1Char('/') + name + suffix + QStringLiteral(".png"));
    };
    CollectFaults(dialog, faults);
    picture(QString());
    // Each tab widget visible at this point has its other enabled pages shown in turn and the
    // whole dialog checked again, because widgets on a page that is not current are hidden and
    // were skipped.
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(&dialog))
            continue;
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == current || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            CollectFaults(dialog, faults);
            picture(QStringLiteral("-%1").arg(i));
        }
        // The first page is restored so that any later tab widget is checked with the dialog as it
        // first opened.
        tabs->setCurrentIndex(current);
    }
    dialog.hide();
    return QStringList(faults.begin(), faults.end());
}

// What a dialog needs besides itself, kept alive while it shows: a
// drawing of a 200 x 100 box with a dimension and long node names, the
// options, line types, a layout store, a prompt that answers nothing and
// the Y axis pointing up, as in the program.
struct World {
    // Members are built in declaration order and destroyed in reverse, so the test environment is
    // in place before the language, prompt and document that follow, and outlives them.
    test::ScopedTestEnvironment env;
    // The Y-axis flag is held for the World's lifetime, so dialogs that draw a sketch draw it as
    // the program would.
    platform::ScopedOverride<int> mirror = DrawContext::OverrideMirrorFlags(DrawContext::MirrorY);
    test::ScopedLanguage english{env, test::EnglishTexts()};
    platform::ScriptedPrompt prompt;
    // The scripted prompt stays installed while the World exists, so no dialog can stop the test
    // by asking a question.
    platform::ScopedOverride<platform::Prompt*> usePrompt = platform::installPrompt(prompt);
    CMorvekDoc doc;
    COptions options;
    LinetypeTable linetypes;
    dlg::DieBoardMemory boardMemory;
    std::deque<std::pair<double, double>> papers{{297, 210}, {600, 600}};
    int layoutCounter = 0;
    dlg::ArcInputs arc;
    dlg::EllipseState ellipse;
    dlg::DimensionState dimension;
    dlg::EdgeChoices edges;
    std::vector<DxfBlock> blocks;
    dlg::PropertyValues values;
    // These are optional because they are built in the constructor body, after the document has
    // its lines, nodes and variable.
    std::optional<dlg::PropertySheetRun> sheet;
    std::optional<dlg::VariableEdits> variables;
    std::optional<dlg::NodeProperties> node;
    dlg::NodeForm nodeForm;
    std::optional<Export::ExportManager> exporters;

    World()
    {
        // The four lines form the 200 x 100 box; the nodes they create are renamed below.
        Section& s = *doc.GetDrawing().GetCurrentSection();
        (void)s.AddLine3(0, 0, 200, 0, true, 1);
        (void)s.AddLine3(200, 0, 200, 100, true, 1);
        (void)s.AddLine3(200, 100, 0, 100, true, 1);
        (void)s.AddLine3(0, 100, 0, 0, true, 1);
        NodeTable& nodes = doc.GetDrawing().Nodes();
        // Every node gets a long name ending in its index, so node lists and node fields are
        // tested with wide, distinct texts.
        for (int i = 0; i < nodes.GetCount(); ++i) {
            if (CNodePoint* point = nodes.GetNode(i))
                point->SetName(QStringLiteral("Lower left corner of the lid flap %1").arg(i));
        }
        dimension.first = {0, 0, 0.0, 0.0};
        dimension.second = {1, 0, 200.0, 0.0};
        dimension.reset = false;
        // Three line types are added, each followed by a long current name, so line type lists and
        // combos hold wide entries.
        for (int n = 1; n <= 3; ++n) {
            linetypes.AddLinetype(n, LinetypeStyle::Solid, 1, 0);
            linetypes.SetCurrentName(QStringLiteral("Cutting rule 2 pt %1").arg(n));
        }
        // Two blocks: the first with a layer, three lines and a text, the second empty, so the
        // import dialog shows a filled row and an empty one.
        blocks.resize(2);
        blocks[0].name = QStringLiteral("LID");
        blocks[0].layer = QStringLiteral("CUT");
        blocks[0].lines.resize(3);
        blocks[0].texts.resize(1);
        blocks[0].texts[0].text = QStringLiteral("Box 12");
        blocks[1].name = QStringLiteral("BASE");
        (void)doc.GetDrawing().Variables().AddVariable(QStringLiteral("A"), QStringLiteral("300"), QStringLiteral("length"), 1000, true);
        // Built only after the variable A exists, so the variables form has a row to show.
        variables.emplace(doc);
        // The node form is loaded from node 0, one of the box's renamed corners.
        node.emplace(doc, 0, false);
        nodeForm = node->Load();
        exporters.emplace();
    }
    // The paper list comes with a callback that gives no name for any size.
    dlg::PaperSizes Papers() { return {papers, [](const std::pair<double, double>&) { return std::optional<QString>(); }}; }
    // The properties sheet of the element (its Element page and its own).
    std::unique_ptr<QWidget> Sheet(CElement* element)
    {
        // A new run replaces the previous one on each call; the sheet is built over this run and
        // these values, so the World has to outlive the dialog.
        sheet.emplace(dlg::PropertySheetRun{values});
        sheet->doc = &doc;
        sheet->options = &options;
        sheet->element = element;
        sheet->row = dlg::FindPropertyPages(element->GetTypeId());
        // The common values are filled before the element's own page row fills its values.
        values.common.Fill(*element);
        sheet->row->fill(values, *element);
        // Both pages are turned on, so the sheet shows the Element tab and the element's own tab,
        // and both are checked.
        sheet->elementPage = true;
        sheet->detailPage = true;
        return std::make_unique<dlg::PropertySheet>(*sheet, nullptr);
    }
    Section& S() { return *doc.GetDrawing().GetCurrentSection(); }
};

// The name gives the test its name and the pictures their file names; open builds the dialog out
// of the World.
struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(World&)> open;
};

// Returns any dialog as a plain QWidget pointer, so all the cases share one signature.
template <class Dialog, class... Args>
std::unique_ptr<QWidget> Make(Args&&... args)
{
    return std::make_unique<Dialog>(std::forward<Args>(args)...);
}

// Each name becomes a test name, so names may only hold letters, digits and underscores.
const DialogCase kDialogs[] = {
    {"About", [](World&) { return Make<app::AboutDialog>(); }},
    {"Arc", [](World& w) { return Make<dlg::CArcDlg>(w.arc, w.doc); }},
    {"AutoInstance",
     [](World& w) {
         return Make<dlg::CAutoInstanceDlg>(nullptr, *w.doc.GetLayoutStore(), w.layoutCounter, w.S(), w.Papers());
     }},
    {"BobstWood", [](World&) { return Make<dlg::CBobstWoodDlg>(); }},
    {"BridgeSettings", [](World&) { return Make<dlg::CBridgeSettingDlg>(); }},
    {"CalcLayout", [](World& w) { return Make<dlg::CalcLayout>(nullptr, *w.doc.GetLayoutStore(), w.S(), w.Papers()); }},
    {"Chamfer", [](World&) { return Make<dlg::CChamferDlg>(); }},
    {"ChangeName",
     [](World&) {
         // The old and the new name are both A, the variable the World adds.
         return Make<dlg::CChangeNameDlg>(nullptr, Translate(dlg::CVariableDlg::kTextRenameCaption),
                                          Translate(dlg::CVariableDlg::kTextRenameOld),
                                          Translate(dlg::CVariableDlg::kTextRenameNew), QStringLiteral("A"),
                                          QStringLiteral("A"));
     }},
    {"ConvertNodes", [](World&) { return Make<dlg::CConvertNodesDlg>(nullptr); }},
    {"Coordinate", [](World&) { return Make<dlg::CCoordinate>(); }},
    {"CopyToLayer", [](World& w) { return Make<dlg::CCopyToLayerDlg>(nullptr, w.doc); }},
    {"DieBoard", [](World& w) { return Make<dlg::CWoodDlg>(w.doc, w.S(), nullptr, w.boardMemory); }},
    {"Dimension", [](World& w) { return Make<dlg::CAddMeasureDlg>(w.dimension, w.doc); }},
    {"DxfImport", [](World& w) { return Make<dlg::CDXFImportDlg>(nullptr, w.blocks); }},
    {"Edge", [](World& w) { return Make<dlg::CEdgeDlg>(w.edges, w.linetypes, 1, false); }},
    {"Ellipse", [](World& w) { return Make<dlg::CAddEllipseDlg>(w.ellipse, w.doc); }},
    {"ExporterDeclare", [](World&) { return Make<dlg::ExporterDeclare>(dlg::ExporterDeclaration{}, false); }},
    {"Exports", [](World& w) { return Make<dlg::ExportsEditor>(*w.exporters); }},
    {"KeySettings", [](World& w) { return Make<dlg::CKeySettingDlg>(nullptr, w.options); }},
    {"Language", [](World& w) { return Make<dlg::CLanguageDlg>(nullptr, w.options); }},
    {"Layer", [](World& w) { return Make<dlg::CLayerDlg>(nullptr, w.doc); }},
    {"LineLength", [](World& w) { return Make<dlg::CLineLength>(nullptr, w.doc, w.linetypes); }},
    {"LineTypes", [](World& w) { return Make<dlg::CLineTypesDlg>(nullptr, w.linetypes, std::set<int>{1}, 0); }},
    {"LineTypeProperties",
     [](World&) { return Make<dlg::CLineTypePropDlg>(nullptr, std::map<int, QString>{}, platform::ColorRef(0)); }},
    {"NodeProperties", [](World& w) { return Make<dlg::CPropPointDlg>(nullptr, *w.node, w.nodeForm); }},
    {"OneParam", [](World&) { return Make<dlg::COneParamDlg>(); }},
    {"OptionTree", [](World&) { return Make<gui::COptionTreeDlg>(); }},
    {"Polygon", [](World& w) { return Make<dlg::CPolygonDlg>(w.options, dlg::PolygonValues{}); }},
    {"PrinterSetup", [](World& w) { return Make<dlg::CPrinterSetupDlg>(w.options); }},
    {"PropertiesArc", [](World& w) { return w.Sheet(*w.S().AddArc3(0, 0, 0, 10, 10, 0, true, 1)); }},
    {"PropertiesDimension",
     [](World& w) { return w.Sheet(*w.S().AddMeasureXY(1203, 5, 10, 0, 0, 30, 40, 0, 0, true)); }},
    {"PropertiesEllipse", [](World& w) { return w.Sheet(*w.S().AddEllipse3(0, 0, 20, 10, 0, true, 1)); }},
    {"PropertiesLine", [](World& w) { return w.Sheet(*w.S().AddLine3(0, 0, 100, 0, true, 1)); }},
    {"PropertiesText",
     [](World& w) {
         // A text element whose texts are filled in, so its properties pages show filled fields.
         return w.Sheet(*w.S().AddText2(0, 0, 10, 0, 8, QStringLiteral("MORVEK"), platform::LogFont{}, 0,
                                        TextFontKind::StrokeFont, 1));
     }},
    {"Rectangle", [](World& w) { return Make<dlg::CRectangleDlg>(w.options); }},
    {"RelativeLine", [](World& w) { return Make<dlg::CLineCreateDlg>(w.doc); }},
    {"SelectPoint",
     [](World& w) { return Make<dlg::CSelectPointDlg>(nullptr, w.doc.GetDrawing().Nodes(), std::vector<int>{0, 1}); }},
    {"SelectionWizard", [](World& w) { return Make<dlg::SelectionWizard>(nullptr, w.doc, &w.linetypes, 0); }},
    {"SettingsPaths", [](World& w) { return Make<dlg::CSettingsPathDlg>(nullptr, w.options); }},
    {"StandardCollections", [](World& w) { return Make<dlg::CStdCollectionDlg>(w.options); }},
    {"StandardInstall", [](World&) { return Make<dlg::CDlgStdInstall>(); }},
    {"TwoValue",
     [](World&) {
         // The captions and labels are the English texts of the collection dialog.
         return Make<dlg::CTwoValueDlg>(Translate(dlg::CStdCollectionDlg::kTextAddCaption),
                                        Translate(dlg::CStdCollectionDlg::kTextName),
                                        Translate(dlg::CStdCollectionDlg::kTextFile), dlg::CollectionValues{});
     }},
    {"Variables", [](World& w) { return Make<dlg::CVariableDlg>(nullptr, *w.variables); }},
    {"VariableProperties", [](World& w) { return Make<dlg::CVariablePropDlg>(nullptr, &w.doc.GetDrawing().Variables(), true); }},
};

class DialogFit : public testing::TestWithParam<DialogCase> {};

TEST_P(DialogFit, ControlsFitTheirTextsAndDoNotOverlap)
{
    // Declared before the dialog, so the dialog is destroyed first and no dialog outlives the
    // World it points into.
    World world;
    std::unique_ptr<QWidget> dialog = GetParam().open(world);
    ASSERT_NE(dialog, nullptr);
    const QStringList faults = Faults(*dialog, QString::fromLatin1(GetParam().name));
    // The faults are joined one per line, so a failure lists every problem found.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The test name is the case's own name, so a failure names the dialog.
INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogFit, testing::ValuesIn(kDialogs),
                         [](const testing::TestParamInfo<DialogCase>& param) { return std::string(param.param.name); });

// The child widgets of the dialog that the sketch's lines (as drawn, up to
// 3 px wide) or point rings cross.
QStringList SketchCrossings(QWidget& dialog, const dlg::ConstructionSketch& sketch)
{
    dialog.show();
    QApplication::processEvents();
    // Each path is stroked 3 px wide, so a control only touching a drawn line counts as crossed,
    // not just one touching its thin centre line.
    QPainterPathStroker stroker;
    stroker.setWidth(3);
    QPainterPath drawn = stroker.createStroke(sketch.figure) + stroker.createStroke(sketch.guides) +
                         stroker.createStroke(sketch.thickGuides);
    // Each marker adds a circle of that radius around its point, filled when tested, so a control
    // covering a ring counts as crossed.
    const int r = dlg::ConstructionSketch::kMarkerRadius;
    for (const QPoint& p : sketch.markers)
        drawn.addEllipse(QRectF(p - QPoint(r, r), p + QPoint(r, r)));
    QStringList crossed;
    // Only direct children are tested; their geometries are in dialog coordinates, the coordinates
    // the crossing test compares against.
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->isVisibleTo(&dialog) && drawn.intersects(QRectF(child->geometry())))
            crossed << Describe(child->findChild<QLabel*>() ? child->findChild<QLabel*>() : child);
    }
    return crossed;
}

TEST(DialogSketch, ArcAndEllipseFieldsSitClearOfTheirSketch)
{
    World world;
    dlg::CArcDlg arc(world.arc, world.doc);
    // The second call is made only when the expectation fails, since gtest builds the message only
    // then; it repeats the check to list the crossings.
    EXPECT_TRUE(SketchCrossings(arc, arc.Sketch()).isEmpty()) << SketchCrossings(arc, arc.Sketch()).join(u'\n').toStdString();
    dlg::CAddEllipseDlg ellipse(world.ellipse, world.doc);
    EXPECT_TRUE(SketchCrossings(ellipse, ellipse.Sketch()).isEmpty())
        << SketchCrossings(ellipse, ellipse.Sketch()).join(u'\n').toStdString();
}

} // namespace
