// Printing through the program's menus onto PDF files, the pages looked at
// as pictures (pdftoppm).
#include "app/PrintCommands.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "options/Options.h"
#include "platform/Prompt.h"

#include "WindowFixture.h"

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QProcess>

namespace {

class ScriptedPrint : public app::PrintAsker {
public:
    bool Setup(QWidget*, COptions&) override
    {
        ++setups;
        return setupAnswer;
    }
    bool ChoosePrinter(QWidget*, QPrinter& printer) override
    {
        ++printerDialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        if (fromPage > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(fromPage, toPage);
        }
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
        printer.setPageOrder(reversed ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        return true;
    }
    void Preview(QWidget*, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override
    {
        ++previews;
        (void)ChoosePrinter(nullptr, printer);
        paint(printer);
    }
    void PageSetup(QWidget*, QPrinter&) override { ++pageSetups; }

    bool setupAnswer = true;
    QString file;
    int fromPage = 0; // the pages chosen in the print dialog; 0: all
    int toPage = 0;
    int copies = 1;
    bool collate = true;
    bool reversed = false;
    int setups = 0;
    int printerDialogs = 0;
    int previews = 0;
    int pageSetups = 0;
};

class PrintWindow : public apptest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        asker_.file = dir_.path() + QStringLiteral("/out.pdf");
    }
    // The file's pages as pictures at the resolution given.
    std::vector<QImage> Pages(int dpi) const
    {
        const QString prefix = dir_.path() + QStringLiteral("/page");
        QProcess run;
        run.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), asker_.file, prefix});
        EXPECT_TRUE(run.waitForFinished(60000));
        EXPECT_EQ(run.exitCode(), 0) << "pdftoppm (poppler-utils) is needed: scripts/setup.sh";
        std::vector<QImage> pages;
        const QStringList names = QDir(dir_.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
        for (const QString& name : names)
            pages.emplace_back(dir_.path() + QLatin1Char('/') + name);
        return pages;
    }
    static bool Dark(const QImage& image, int x, int y)
    {
        const QColor c = image.pixelColor(x, y);
        return c.red() < 200 || c.green() < 200 || c.blue() < 200;
    }
    // At 127 dpi (5 pixels per millimetre): the cross of a corner mark, 5 mm
    // in from the page's corner.
    static bool CornerMarked(const QImage& page, bool right, bool bottom)
    {
        const int x = right ? page.width() - 26 : 25;
        const int y = bottom ? page.height() - 26 : 25;
        return Dark(page, x, y) && Dark(page, x - 10, y) && Dark(page, x, y + 10);
    }
    // A 600 × 300 mm rectangle printed 1:1 on A4 (210 × 297 mm) with 10 mm
    // overlap: 3 × 2 pages.
    void TiledOverSixPages()
    {
        Section& s = *Doc().GetDrawing().GetSection(0);
        (void)s.AddLine3(0, 0, 600, 0, true, 1);
        (void)s.AddLine3(600, 0, 600, 300, true, 1);
        (void)s.AddLine3(600, 300, 0, 300, true, 1);
        (void)s.AddLine3(0, 300, 0, 0, true, 1);
        options_.SetPrintMode(1);
        options_.SetPrintOverlap(10);
    }

    test::TempDir dir_;
    COptions options_;
    platform::ScopedOverride<COptions*> installed_ = COptions::Install(options_);
    ScriptedPrint asker_;
    platform::ScopedOverride<app::PrintAsker*> askerInstalled_ = app::InstallPrintAsker(asker_);
    platform::ScriptedPrompt prompt_;
    platform::ScopedOverride<platform::Prompt*> promptInstalled_ = platform::installPrompt(prompt_);
};

TEST_F(PrintWindow, OneToOneTilesADrawingWiderThanThePageAndLeavesTheViewAsItWas)
{
    TiledOverSixPages();
    const double zoom = view_->View().GetZoom();
    const platform::DevicePoint origin = view_->View().GetOrigin();

    Choose(57607);

    EXPECT_EQ(asker_.setups, 1);
    EXPECT_EQ(asker_.printerDialogs, 1);
    EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join(u'\n').toStdString();
    EXPECT_EQ(view_->View().GetZoom(), zoom);
    EXPECT_EQ(view_->View().GetOrigin().x, origin.x);
    EXPECT_EQ(view_->View().GetOrigin().y, origin.y);

    // 5 pixels per millimetre: the marks' centres 5 mm in from the corners.
    const std::vector<QImage> pages = Pages(127);
    ASSERT_EQ(pages.size(), 6u);
    for (const QImage& page : pages) {
        EXPECT_NEAR(page.width(), 1050, 2);
        EXPECT_NEAR(page.height(), 1485, 2);
    }
    const auto marked = [&](int page, bool right, bool bottom) { return CornerMarked(pages[page], right, bottom); };
    // The first page shares its right and lower corners, the middle page of
    // the top row all four, the last page of the top row its left ones and
    // the lower right one; the drawing's own rules lie elsewhere.
    EXPECT_FALSE(marked(0, false, false));
    EXPECT_TRUE(marked(0, true, false));
    EXPECT_TRUE(marked(0, false, true));
    EXPECT_TRUE(marked(0, true, true));
    for (const bool right : {false, true})
        for (const bool bottom : {false, true})
            EXPECT_TRUE(marked(1, right, bottom));
    EXPECT_FALSE(marked(2, true, false));
    EXPECT_FALSE(marked(5, true, true));
    // The overlap: the right rule of the drawing (600 mm) on the last column
    // lies 600 − 2 × 200 = 200 mm in; the top rule runs across every top page.
    EXPECT_TRUE(Dark(pages[2], 1000, 700));
    EXPECT_TRUE(Dark(pages[1], 500, 0));
}

// Pages 2 to 3 of a tiled print (to reprint a torn sheet) printed every page.
TEST_F(PrintWindow, ThePagesChosenInThePrintDialogArePrinted)
{
    TiledOverSixPages();
    asker_.fromPage = 2;
    asker_.toPage = 3;
    Choose(57607);
    std::vector<QImage> pages = Pages(127);
    ASSERT_EQ(pages.size(), 2u);
    // The middle page of the top row has all four marks, the last one none
    // at its upper right; its right part shows the drawing's right rule.
    EXPECT_TRUE(CornerMarked(pages[0], false, false));
    EXPECT_TRUE(CornerMarked(pages[0], true, false));
    EXPECT_FALSE(CornerMarked(pages[1], true, false));
    EXPECT_TRUE(Dark(pages[1], 1000, 700));
    EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join(u'\n').toStdString();

    // Pages the print does not have: told, nothing printed.
    asker_.file = dir_.path() + QStringLiteral("/beyond.pdf");
    asker_.fromPage = 7;
    asker_.toPage = 8;
    prompt_.push(platform::PromptResult::Ok);
    EXPECT_FALSE(app::PrintView(*view_, window_.Printer(), app::PrintKind::Dialog));
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(prompt_.texts()[0], platform::cformat(Translate(2704).toUtf8().constData(), 6));
    EXPECT_FALSE(QFile::exists(asker_.file));

    // The preview shows the whole print, whatever pages were printed last.
    asker_.file = dir_.path() + QStringLiteral("/preview.pdf");
    asker_.fromPage = 0;
    EXPECT_TRUE(app::PrintView(*view_, window_.Printer(), app::PrintKind::Preview));
    pages = Pages(127);
    EXPECT_EQ(pages.size(), 6u);
}

// The next File > Print starts with all pages: the range chosen for the last
// print (pages 2 to 3) printed only those pages of the next one, the print
// dialog opening with its range out of sight.
TEST_F(PrintWindow, ThePrintDialogStartsWithAllPages)
{
    TiledOverSixPages();
    asker_.fromPage = 2;
    asker_.toPage = 3;
    Choose(57607);
    ASSERT_EQ(Pages(20).size(), 2u);
    for (const QString& name : QDir(dir_.path()).entryList({QStringLiteral("page*.png")}))
        QFile::remove(dir_.path() + QLatin1Char('/') + name);

    asker_.fromPage = 0; // the dialog left as it opens
    asker_.file = dir_.path() + QStringLiteral("/again.pdf");
    Choose(57607);
    EXPECT_EQ(Pages(20).size(), 6u);
    EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join(u'\n').toStdString();
}

// Copies and Reverse in the print dialog printed one copy in page order.
TEST_F(PrintWindow, CopiesAndPageOrderOfThePrintDialog)
{
    // Of the top row, page 2 has a mark at its upper right corner, page 3 none.
    TiledOverSixPages();
    asker_.fromPage = 2;
    asker_.toPage = 3;
    asker_.copies = 2;
    asker_.reversed = true;

    const struct {
        bool collate;
        std::vector<bool> marks; // upper right mark of each sheet: page 2 has one
    } cases[] = {{true, {false, true, false, true}}, {false, {false, false, true, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collate);
        asker_.collate = c.collate;
        asker_.file = dir_.path() + (c.collate ? QStringLiteral("/collated.pdf") : QStringLiteral("/by page.pdf"));
        Choose(57607);
        const std::vector<QImage> pages = Pages(127);
        ASSERT_EQ(pages.size(), c.marks.size());
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(CornerMarked(pages[i], true, false), c.marks[i]) << i;
    }
    EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join(u'\n').toStdString();
}

TEST_F(PrintWindow, OneToOneKeepsMillimetres)
{
    // A 100 mm rule 10 mm in from the drawing's left and top edges.
    Section& s = *Doc().GetDrawing().GetSection(0);
    (void)s.AddLine3(10, -10, 110, -10, true, 1);
    (void)s.AddLine3(0, 0, 0, -20, true, 1);
    options_.SetPrintMode(1);

    Choose(57607);

    // 10 pixels per millimetre.
    const std::vector<QImage> pages = Pages(254);
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages[0];
    int first = -1;
    int last = -1;
    for (int x = 20; x < page.width(); ++x) {
        if (Dark(page, x, 100)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    EXPECT_NEAR(first, 100, 5);
    EXPECT_NEAR(last + 1 - first, 1000, 5);
    // The one-pixel rule prints about 0.26 mm (2 to 3 pixels) wide.
    int across = 0;
    for (int y = 90; y < 110; ++y)
        across += Dark(page, 600, y) ? 1 : 0;
    EXPECT_GE(across, 2);
    EXPECT_LE(across, 4);
}

// An overlap of 250 mm on A4 (210 mm across) leaves no step to a next column:
// the 600 mm drawing printed on one column, its right part lost unsaid.
TEST_F(PrintWindow, AnOverlapNotSmallerThanThePageSaysSoAndPrintsNothing)
{
    TiledOverSixPages();
    options_.SetPrintOverlap(250);
    for (const int command : {57607, 57609}) {
        SCOPED_TRACE(command);
        prompt_.push(platform::PromptResult::Ok);
        Choose(command);
        EXPECT_FALSE(QFile::exists(asker_.file));
    }
    ASSERT_EQ(prompt_.texts().size(), 2);
    EXPECT_EQ(prompt_.texts()[0], platform::cformat(Translate(2705).toUtf8().constData(), 250, 210, 297));
    EXPECT_EQ(asker_.previews, 0);
    EXPECT_EQ(prompt_.unexpected(), 0);
}

// Print Direct after a print to a PDF file wrote over that file, the print of
// another drawing perhaps, without a word; it now asks first, as the print
// dialog does.
TEST_F(PrintWindow, PrintDirectAsksBeforeReplacingAPdfFile)
{
    (void)Doc().GetDrawing().GetSection(0)->AddLine3(0, 0, 100, 0, true, 1);
    Choose(57607);
    ASSERT_TRUE(QFile::exists(asker_.file));
    const auto readFile = [this] {
        QFile file(asker_.file);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        QFile earlier(asker_.file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier print");
    }
    prompt_.push(platform::PromptResult::No);
    Choose(57608);
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(prompt_.texts()[0], platform::cformat(Translate(2706).toUtf8().constData(),
                                                    QDir::toNativeSeparators(asker_.file)));
    EXPECT_EQ(readFile(), QByteArray("an earlier print"));

    prompt_.push(platform::PromptResult::Yes);
    Choose(57608);
    EXPECT_EQ(prompt_.texts().size(), 2);
    EXPECT_TRUE(readFile().startsWith("%PDF"));

    // No file there yet: printed without a question.
    QFile::remove(asker_.file);
    Choose(57608);
    EXPECT_EQ(prompt_.texts().size(), 2);
    EXPECT_TRUE(readFile().startsWith("%PDF"));
    EXPECT_EQ(prompt_.unexpected(), 0);
}

// Rules selected on screen (Select All before printing) printed in the
// selection's pen, so that cut, crease and perforation could no longer be
// told apart on paper; they print in their own line type's pen.
TEST_F(PrintWindow, SelectedRulesPrintInTheirOwnLineType)
{
    Section& s = *Doc().GetDrawing().GetSection(0);
    (void)s.AddLine3(10, -10, 110, -10, true, 1);
    (void)s.AddLine3(0, 0, 0, -20, true, 1);
    options_.SetPrintMode(1);
    Choose(shell::ToInt(shell::CommandId::SelectAll));
    ASSERT_EQ(s.GetSelectedCount(), 2);

    Choose(57607);

    // 10 pixels per millimetre: the rule 10 mm down, in line type 1's red.
    const std::vector<QImage> pages = Pages(254);
    ASSERT_EQ(pages.size(), 1u);
    const QColor c = pages[0].pixelColor(600, 100);
    EXPECT_GT(c.red(), 200);
    EXPECT_LT(c.green(), 100);
    EXPECT_LT(c.blue(), 100);
    EXPECT_EQ(s.GetSelectedCount(), 2); // still selected on screen
}

TEST_F(PrintWindow, CancelOrNowhereToPrintPrintsNothing)
{
    (void)Doc().GetDrawing().GetSection(0)->AddLine3(0, 0, 100, 0, true, 1);
    asker_.setupAnswer = false;
    Choose(57607);
    Choose(57609);
    EXPECT_EQ(asker_.setups, 2);
    EXPECT_EQ(asker_.printerDialogs + asker_.previews, 0);
    EXPECT_FALSE(QFile::exists(asker_.file));

    // A file that cannot be written: message 399, reported as failed.
    asker_.setupAnswer = true;
    asker_.file = dir_.path() + QStringLiteral("/missing/out.pdf");
    prompt_.push(platform::PromptResult::Ok);
    EXPECT_FALSE(app::PrintView(*view_, window_.Printer(), app::PrintKind::Dialog));
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(prompt_.texts()[0], Translate(399));
}

// File > Print and File > Print Preview of a 1:1 print of many pages ask
// first: after No nothing is printed and no preview opens (it would show no
// page); after Yes the preview opens and its renderings do not ask again.
TEST_F(PrintWindow, ManyPagesAskFirst)
{
    (void)Doc().GetDrawing().GetSection(0)->AddLine3(0, 0, 3000, 2000, true, 1);
    options_.SetPrintMode(1);
    for (const int command : {57607, 57609}) {
        SCOPED_TRACE(command);
        const qsizetype asked = prompt_.texts().size();
        prompt_.push(platform::PromptResult::No);
        Choose(command);
        ASSERT_EQ(prompt_.texts().size(), asked + 1);
        EXPECT_FALSE(QFile::exists(asker_.file));
    }
    EXPECT_EQ(asker_.previews, 0);

    prompt_.push(platform::PromptResult::Yes);
    Choose(57609);
    EXPECT_EQ(prompt_.texts().size(), 3);
    EXPECT_EQ(asker_.previews, 1);
    EXPECT_TRUE(QFile::exists(asker_.file));
    EXPECT_EQ(prompt_.unexpected(), 0);
}

TEST_F(PrintWindow, PreviewAndFittedModesPrintOnePage)
{
    (void)Doc().GetDrawing().GetSection(0)->AddLine3(0, 0, 3000, 2000, true, 1);
    for (const int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        options_.SetPrintMode(mode);
        QFile::remove(asker_.file);
        Choose(57609);
        EXPECT_EQ(Pages(20).size(), 1u);
        for (const QString& name : QDir(dir_.path()).entryList({QStringLiteral("page*.png")}))
            QFile::remove(dir_.path() + QLatin1Char('/') + name);
    }
    EXPECT_EQ(asker_.previews, 2);
}

TEST_F(PrintWindow, PrintSetupRunsWithoutADrawing)
{
    Choose(57606);
    EXPECT_EQ(asker_.pageSetups, 1);
}

} // namespace
