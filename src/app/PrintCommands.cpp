#include "app/PrintCommands.h"

#include "app/DocumentView.h"
#include "display/DrawContext.h"
#include "dlg/output/PrinterSetupDlg.h"
#include "document/MorvekDoc.h"
#include "gui/QtDevice.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"
#include "view/ViewPainter.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace app {

namespace {

constexpr int kTextCannotPrint = 399;
constexpr int kTextManyPages = 2700;
constexpr int kTextNoPrinter = 2701;
constexpr int kTextNoSuchPages = 2704;
constexpr int kTextOverlapTooLarge = 2705;
constexpr int kTextReplacePdf = 2706;
// More copies than the print dialog offers.
constexpr int kMostCopies = 999;

// A screen pixel is 1/96 inch: a one-pixel rule prints 0.26 mm wide.
constexpr double kScreenDpi = 96.0;

constinit platform::Current<PrintAsker*> g_asker{nullptr};

class DialogAsker : public PrintAsker {
public:
    bool Setup(QWidget* parent, COptions& options) override
    {
        dlg::CPrinterSetupDlg dialog(options, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    void Preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override
    {
        QPrintPreviewDialog dialog(&printer, parent);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&paint](QPrinter* target) { paint(*target); });
        dialog.exec();
    }
    void PageSetup(QWidget* parent, QPrinter& printer) override
    {
        QPageSetupDialog dialog(&printer, parent);
        dialog.exec();
    }
};

PrintAsker& Asker()
{
    static DialogAsker dialogs;
    PrintAsker* installed = g_asker.Get();
    return installed ? *installed : dialogs;
}

// Whether Print Direct has somewhere to print: a PDF file named, or a
// printer chosen or installed as the default.
bool HasTarget(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty() || !QPrinterInfo::defaultPrinter().isNull();
}

// The pages first..last as the print dialog's output settings ask for them:
// last page first when reversed, and each copy that the printer does not
// make itself, collated or page by page.
std::vector<int> PrintedSequence(const QPrinter& printer, int first, int last)
{
    std::vector<int> pages;
    for (int page = first; page <= last; ++page)
        pages.push_back(page);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    const int copies = printer.supportsMultipleCopies() ? 1 : std::clamp(printer.copyCount(), 1, kMostCopies);
    std::vector<int> sheets;
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            sheets.insert(sheets.end(), pages.begin(), pages.end());
    } else {
        for (const int page : pages)
            sheets.insert(sheets.end(), static_cast<std::size_t>(copies), page);
    }
    return sheets;
}

// Print Direct to a PDF file that an earlier print left there asks before
// it writes over it, as the print dialog asks; false on No.
bool ReplaceAgreed(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || !QFileInfo::exists(printer.outputFileName()))
        return true;
    const QString question = platform::cformat(Translate(kTextReplacePdf).toUtf8().constData(),
                                               QDir::toNativeSeparators(printer.outputFileName()));
    return platform::ask(question, QString(), platform::PromptButtons::YesNo, platform::PromptIcon::Question)
        == platform::PromptResult::Yes;
}

void ShowCannotPrint()
{
    platform::warn(Translate(kTextCannotPrint));
}

// A print's layout on the printer and the pages first..last it prints.
struct PrintedPages {
    ViewMapping screen;
    PrintArea area;
    PrintPlan plan;
    int first = 0;
    int last = 0;
};

// The layout of the document's print on the printer and the pages of the
// printer's page range (all when it has none); none, and the user told,
// when the range holds no page of the print.
std::optional<PrintedPages> PagesToPrint(QPrinter& printer, CMorvekDoc& doc, const PrintedView& view,
                                         const PrintSettings& settings)
{
    doc.GetDrawing().RebuildAllDisplayLists();
    doc.GetDrawing().SetDisplayMode(view.displayMode);

    PrintedPages pages;
    pages.screen = view.transform.Mapping(DrawContext::GetMirrorFlags());
    ViewExtents extents;
    doc.GetDrawing().GetExtents(extents.left, extents.top, extents.right, extents.bottom, true, true);
    pages.area = PrintArea{printer.width(), printer.height(), printer.resolution() / 25.4};
    pages.plan = PlanPrint(settings, pages.area, OrientExtents(extents, pages.screen.mirrored, pages.screen.yDown),
                           {view.clientWidth, view.clientHeight, view.transform.zoom, view.transform.origin});
    if (pages.plan.cutOff) {
        platform::warn(platform::cformat(Translate(kTextOverlapTooLarge).toUtf8().constData(), settings.overlapMm,
                                         static_cast<int>(std::lround(pages.plan.pageWidthMm)),
                                         static_cast<int>(std::lround(pages.plan.pageHeightMm))));
        return std::nullopt;
    }
    // The pages asked for in the print dialog, or all of them.
    pages.last = pages.plan.PageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        pages.first = printer.fromPage() - 1;
        pages.last = std::min(pages.last, std::max(printer.toPage(), printer.fromPage()) - 1);
        if (pages.first > pages.last) {
            platform::warn(
           platform::cformat(Translate(kTextNoSuchPages).toUtf8().constData(), pages.plan.PageCount()));
            return std::nullopt;
        }
    }
    return pages;
}

// A 1:1 print of more than kPagesAskedFor pages asks first; false on No.
bool ManyPagesAgreed(const PrintedPages& pages)
{
    const int count = pages.last - pages.first + 1;
    if (!pages.plan.tiled || count <= kPagesAskedFor)
        return true;
    const QString question = platform::cformat(Translate(kTextManyPages).toUtf8().constData(), count);
    return platform::ask(question, QString(), platform::PromptButtons::YesNo, platform::PromptIcon::Question)
        == platform::PromptResult::Yes;
}

} // namespace

platform::ScopedOverride<PrintAsker*> InstallPrintAsker(PrintAsker& asker)
{
    return g_asker.Override(&asker);
}

PrintSettings CurrentPrintSettings(const COptions& options)
{
    return {options.GetPrintMode(), options.GetPrintOverlap(), options.GetNamedInt("print_center_x", 0) != 0,
            options.GetNamedInt("print_center_y", 0) != 0};
}

int PaintPrint(QPrinter& printer, CMorvekDoc& doc, const PrintedView& view, const PrintSettings& settings,
               bool askManyPages)
{
    const std::optional<PrintedPages> pages = PagesToPrint(printer, doc, view, settings);
    if (!pages || (askManyPages && !ManyPagesAgreed(*pages)))
        return 0;
    const PrintArea& area = pages->area;
    const PrintPlan& plan = pages->plan;
    const int first = pages->first;
    const int last = pages->last;

    gui::QtDevice device(&printer);
    if (!device.isActive() || area.widthPx <= 0 || area.heightPx <= 0) {
        ShowCannotPrint();
        return 0;
    }
    device.setPaperPens(printer.resolution() / kScreenDpi);
    device.setBkMode(platform::BackgroundMode::Transparent);

    ViewPainter painter;
    painter.SetDocument(&doc);
    painter.SetDevices(&device, &device);
    painter.SetDisplayMode(view.displayMode);
    // The paper shows each rule's line type, selected on screen or not.
    painter.SetSelectionShown(false);
    ViewMapping mapping = pages->screen;
    mapping.scale = plan.scale;
    const std::vector<int> sheets = PrintedSequence(printer, first, last);
    for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
        const int page = sheets[sheet];
        if (sheet > 0) {
            device.flush();
            if (!printer.newPage()) {
                ShowCannotPrint();
                return 0;
            }
        }
        mapping.origin = PageOrigin(plan, page);
        painter.SetMapping(mapping);
        painter.DrawSections();
        const std::vector<PrintStroke> marks = CornerMarks(plan, area, page);
        if (!marks.empty()) {
            device.selectPen(platform::Pen::black());
            for (const PrintStroke& stroke : marks) {
                device.moveTo(stroke.from);
                device.lineTo(stroke.to);
            }
            device.selectPen(platform::Pen::null());
        }
    }
    device.flush();
    return static_cast<int>(sheets.size());
}

bool PrintView(DocumentView& view, QPrinter& printer, PrintKind kind)
{
    COptions* options = COptions::Current();
    if (!options)
        return false;
    PrintAsker& asker = Asker();
    if (!asker.Setup(&view, *options))
        return false;

    const PrintedView printed{view.View().Transform(), view.width(), view.height(), view.View().DisplayMode()};
    CMorvekDoc& doc = view.Document();
    const PrintSettings settings = CurrentPrintSettings(*options);
    const auto paint = [&](QPrinter& target) { return PaintPrint(target, doc, printed, settings); };

    // Only the print dialog chooses pages, copies and their order: a preview
    // shows, and Print Direct prints, the whole print once.
    if (kind != PrintKind::Dialog) {
        printer.setPrintRange(QPrinter::AllPages);
        printer.setCopyCount(1);
        printer.setPageOrder(QPrinter::FirstPageFirst);
    }
    switch (kind) {
    case PrintKind::Preview: {
        // Many pages are asked about once, before the preview opens: after
        // No there is nothing to preview. The preview's own renderings do
        // not ask again.
        const std::optional<PrintedPages> pages = PagesToPrint(printer, doc, printed, settings);
        if (!pages || !ManyPagesAgreed(*pages))
            return false;
        asker.Preview(&view, printer,
                      [&](QPrinter& target) { (void)PaintPrint(target, doc, printed, settings, false); });
        return true;
    }
    case PrintKind::Direct:
        if (!HasTarget(printer)) {
            platform::warn(Translate(kTextNoPrinter));
            return false;
        }
        if (!ReplaceAgreed(printer))
            return false;
        return paint(printer) > 0;
    case PrintKind::Dialog:
        // The dialog opens on all pages: the pages chosen for the last print
        // are not the next one's.
        printer.setPrintRange(QPrinter::AllPages);
        printer.setFromTo(0, 0);
        if (!asker.ChoosePrinter(&view, printer))
            return false;
        return paint(printer) > 0;
    }
    return false;
}

void PrintSetup(QWidget* parent, QPrinter& printer)
{
    Asker().PageSetup(parent, printer);
}

} // namespace app
