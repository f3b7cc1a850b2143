#include "ExportDrawing.h"

#include "common/SmallDisk.h"
#include "common/TempDir.h"
#include "drawing/Drawing.h"
#include "edit/SelectionTransforms.h"
#include "exchange/export/ExportManager.h"
#include "exchange/export/ExportRun.h"
#include "exchange/hpgl/HpglReader.h"
#include "platform/OutputMemory.h"
#include "platform/Registry.h"
#include "section/UndoTransaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Export::ExportTarget;
using exporttest::ExportDrawing;

class ScriptedUi : public Export::ExportRunUi {
public:
    QString ChooseFile(const QString& proposedPath, const QString& defaultExtension, const QString& fileFilter) override
    {
        proposals.push_back(proposedPath);
        extension = defaultExtension;
        filter = fileFilter;
        return answer;
    }
    void Warn(const QString& message) override { warnings.push_back(message); }

    QString answer;
    std::vector<QString> proposals;
    QString extension;
    QString filter;
    std::vector<QString> warnings;
};

std::unique_ptr<Export::exporter> Cf2(const std::function<void(Export::ExportSettings&)>& change = {})
{
    auto cf2 = Export::CreateExporter(QStringLiteral("cf2"));
    Export::ExportSettings settings = cf2->GetSettings();
    if (change)
        change(settings);
    cf2->SetSettings(settings);
    return cf2;
}

TEST(ExportTarget, ByPolicyAndPort)
{
    const struct {
        const char* name;
        int policy;
        int serial;
        QString answer;            // the dialog's answer
        ExportTarget::Kind kind;
        QString path;              // the target
        QString proposal;          // empty: no dialog
        QString dirAfter;
    } cases[] = {
        {"last folder", 0, -1, QStringLiteral("/picked/f.cf2"), ExportTarget::File, QStringLiteral("/picked/f.cf2"),
         QStringLiteral("/out/my box.cf2"), QStringLiteral("/picked/")},
        {"fixed folder", 1, -1, QStringLiteral("/picked/f.cf2"), ExportTarget::File, QStringLiteral("/picked/f.cf2"),
         QStringLiteral("/out/my box.cf2"), QStringLiteral("/out")},
        {"document folder", 2, 0, QStringLiteral("/d/f.cf2"), ExportTarget::File, QStringLiteral("/d/f.cf2"),
         QStringLiteral("/docs/my box.cf2"), QStringLiteral("/out")},
        {"document without a file", 2, -1, QStringLiteral("/d/f.cf2"), ExportTarget::File, QStringLiteral("/d/f.cf2"),
         QStringLiteral("my box.cf2"), QStringLiteral("/out")},
        {"cancelled", 2, -1, QString(), ExportTarget::Cancelled, QString(), QStringLiteral("/docs/my box.cf2"),
         QStringLiteral("/out")},
        {"hand to a program", 3, -1, QString(), ExportTarget::File, QStringLiteral("/tmp dir/my_box.n.cf2"), QString(),
         QStringLiteral("/out")},
        {"serial port whatever the policy", 3, 1, QString(), ExportTarget::SerialPort, QStringLiteral("/dev/ttyS1"),
         QString(), QStringLiteral("/out")},
    };
    test::ScopedTestEnvironment environment; // no serial device configured
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cf2 = Cf2();
        Export::ExportSettings settings = cf2->GetSettings();
        settings.dir_policy = c.policy;
        settings.serial = c.serial;
        settings.dir = QStringLiteral("/out");
        Export::ExportJob job;
        job.title = QStringLiteral("my box.n");
        job.pathName = std::string_view(c.name) == "document without a file" ? QString() : QStringLiteral("/docs/my box.n");
        job.tempFolder = QStringLiteral("/tmp dir/");
        ScriptedUi ui;
        ui.answer = c.answer;
        const ExportTarget target = Export::ChooseExportTarget(settings, *cf2, job, ui);
        EXPECT_EQ(target.kind, c.kind);
        EXPECT_EQ(target.path, c.path);
        EXPECT_EQ(target.handOver, c.policy == 3 && c.serial != 1);
        EXPECT_EQ(ui.proposals, c.proposal.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.proposal});
        EXPECT_EQ(settings.dir, c.dirAfter);
        if (!c.proposal.isEmpty()) {
            EXPECT_EQ(ui.extension, QStringLiteral("cf2"));
            EXPECT_EQ(ui.filter, cf2->FileDialogFilter());
        }
    }
}

// The dialog proposes the drawing's name with the export's extension in
// place of the drawing's own: a die maker keeps t1.n beside t1.cf2. The
// file the drawing was read from is never proposed.
TEST(ExportTarget, TheDialogProposesTheDrawingsNameWithTheExportsExtension)
{
    const struct {
        const char* type;
        QString title;
        QString proposal;
    } cases[] = {
        {"cf2", QStringLiteral("t1.n"), QStringLiteral("/out/t1.cf2")},
        {"hpgl", QStringLiteral("t1.n"), QStringLiteral("/out/t1.plt")},
        {"wild", QStringLiteral("t1.n"), QStringLiteral("/out/t1.plt")},
        {"oldn", QStringLiteral("t1.n"), QStringLiteral("/out/t1.n.n")},     // never the drawing's own file
        {"cf2", QStringLiteral("box.CF2"), QStringLiteral("/out/box.CF2.cf2")},
        {"cf2", QStringLiteral("box.dxf"), QStringLiteral("/out/box.cf2")},      // an imported drawing
        {"cf2", QStringLiteral("v1.2 box.n"), QStringLiteral("/out/v1.2 box.cf2")}, // only the last extension
        {"cf2", QStringLiteral("Untitled2"), QStringLiteral("/out/Untitled2.cf2")}, // never saved
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " " + c.type);
        auto type = Export::CreateExporter(QLatin1String(c.type));
        Export::ExportSettings settings = type->GetSettings();
        settings.dir_policy = 1;
        settings.serial = 0;
        settings.dir = QStringLiteral("/out");
        Export::ExportJob job;
        job.title = c.title;
        ScriptedUi ui;
        (void)Export::ChooseExportTarget(settings, *type, job, ui);
        EXPECT_EQ(ui.proposals, std::vector<QString>{c.proposal});
    }
}

class ExportRun : public ::testing::Test {
protected:
    // A small die: two joined rules of type 1 (the second drawn backwards),
    // an arc of type 2, one replica, and a rule left out of the instances.
    void SetUp() override
    {
        Section& die = drawing.AddSection(QStringLiteral("Die,1"));
        ExportDrawing::Line(die, 0, 0, 40, 0, 1, 2.5)->SetNotInstanced(0);
        ExportDrawing::Line(die, 40, 30, 40, 0, 1)->SetNotInstanced(0);
        CElement* arc = ExportDrawing::Arc(die, 20, 20, 20, 25, 25, 20, 2);
        arc->SetNotInstanced(0);
        arc->SetPtg(3.0);
        ExportDrawing::Line(die, 0, 50, 10, 50, 1)->SetNotInstanced(1);
        die.NewInstance(100, 0, 90);
    }

    Export::ExportJob Job()
    {
        Export::ExportJob job;
        job.title = QStringLiteral("my box.n");
        job.pathName = dir.file(QStringLiteral("my box.n"));
        job.tempFolder = dir.file(QStringLiteral("tmp folder")) + QLatin1Char('/');
        job.source = drawing.Source();
        job.setDisplayMode = [this](int mode) {
            modes.push_back(mode);
            drawing.Show(mode);
        };
        return job;
    }

    // A layer of 21,600 rules and arcs: an output of several times the
    // stream's buffer, which the CF2 and HP-GL writers make in pieces.
    void AddLargeSheet()
    {
        Section& sheet = drawing.AddSection(QStringLiteral("Sheet"));
        for (int column = 0; column < 90; ++column) {
            for (int row = 0; row < 80; ++row) {
                const double x = column * 12.5;
                const double y = row * 9.25;
                ExportDrawing::Line(sheet, x, y, x + 10, y, 1 + (column + row) % 3, row % 4);
                ExportDrawing::Line(sheet, x + 10, y + 7.5, x + 10, y, 1);
                ExportDrawing::Arc(sheet, x + 5, y + 7.5, x + 10, y + 7.5, x, y + 7.5, 2);
            }
        }
    }

    // An exporter of the type writing into the fixed folder dir.
    std::unique_ptr<Export::exporter> IntoFolder(const char* type)
    {
        auto configured = Export::CreateExporter(QLatin1String(type));
        Export::ExportSettings settings = configured->GetSettings();
        settings.dir_policy = 1;
        settings.dir = dir.path();
        configured->SetSettings(settings);
        return configured;
    }

    test::ScopedTestEnvironment environment;
    test::TempDir dir;
    ExportDrawing drawing;
    ScriptedUi ui;
    std::vector<int> modes;
};

TEST_F(ExportRun, SmallDieAsCf2)
{
    auto cf2 = Cf2([&](Export::ExportSettings& s) {
        s.dir_policy = 1;
        s.dir = dir.path();
    });
    ui.answer = dir.file(QStringLiteral("small.cf2"));
    ASSERT_TRUE(Export::RunExport(*cf2, Job(), ui));
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_EQ(modes, std::vector<int>{0});
    QFile expected(QStringLiteral(MORVEK_TEST_DATA_DIR "/export/small.cf2"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(dir.read(QStringLiteral("small.cf2")), expected.readAll());
}

// The cutter takes its tools by line type: a remap file that was moved or
// renamed let creases go out as cuts without a word.
TEST_F(ExportRun, ARemapFileThatCannotBeReadIsTold)
{
    const QString missing = dir.file(QStringLiteral("gone.ini"));
    auto cf2 = Cf2([&](Export::ExportSettings& s) {
        s.remap_linetypes = 1;
        s.remap_filename = missing;
    });
    ui.answer = dir.file(QStringLiteral("remapped.cf2"));
    ASSERT_TRUE(Export::RunExport(*cf2, Job(), ui));
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_TRUE(ui.warnings[0].contains(missing)) << ui.warnings[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("remapped.cf2"))));

    ui.warnings.clear();
    dir.write(QStringLiteral("gone.ini"), "[r]\nsource_ltype=2\ntarget_ltype=1\n");
    ASSERT_TRUE(Export::RunExport(*cf2, Job(), ui));
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(ExportRun, DisplayModeByExportMode)
{
    const int expected[] = {0, 1, 1, 2, 0};
    for (int mode = 0; mode < 5; ++mode)
        EXPECT_EQ(Export::DisplayModeForExport(mode), expected[mode]) << mode;
}

TEST_F(ExportRun, SerialPortIgnoresThePolicyAndTheProgram)
{
    const QString device = dir.write(QStringLiteral("port"), "an earlier job, longer than the one sent now");
    ASSERT_TRUE(platform::Registry::writeString(QStringLiteral("Export"), QStringLiteral("SerialDevice"), device));
    auto cf2 = Cf2([&](Export::ExportSettings& s) {
        s.serial = 1;
        s.dir_policy = 3;
        s.send_to = QStringLiteral("touch ran; :");
    });
    ASSERT_TRUE(Export::RunExport(*cf2, Job(), ui));
    EXPECT_TRUE(ui.proposals.empty());
    const QByteArray sent = dir.read(QStringLiteral("port"));
    EXPECT_TRUE(sent.startsWith("$BOF\r\n")) << sent.left(60).toStdString();
    EXPECT_TRUE(sent.contains("MAIN,COM2\r\n"));
    EXPECT_TRUE(sent.endsWith("$EOF\r\n"));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("tmp folder"))));
}

// A port that is not there (an adapter unplugged) used to be made as a plain
// file of its name, and the die seemed sent; a queue nobody read held the
// program until something did.
TEST_F(ExportRun, APortNotThereOrNotListeningIsTold)
{
    const QString missing = dir.file(QStringLiteral("ttyUSB0"));
    const QString queue = dir.file(QStringLiteral("queue"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(queue).constData(), 0600), 0);
    auto serial = Cf2([](Export::ExportSettings& s) { s.serial = 1; });
    for (const QString& device : {missing, queue}) {
        SCOPED_TRACE(device.toStdString());
        ASSERT_TRUE(platform::Registry::writeString(QStringLiteral("Export"), QStringLiteral("SerialDevice"), device));
        // Should the export wait for a reader, one comes after two seconds.
        std::atomic<bool> done{false};
        std::thread listener([&] {
            for (int i = 0; i < 80 && !done; ++i)
                QThread::msleep(25);
            const int fd = ::open(QFile::encodeName(queue).constData(), O_RDONLY | O_NONBLOCK);
            while (!done)
                QThread::msleep(5);
            if (fd >= 0)
                ::close(fd);
        });
        QElapsedTimer clock;
        clock.start();
        ui.warnings.clear();
        EXPECT_FALSE(Export::RunExport(*serial, Job(), ui));
        done = true;
        listener.join();
        EXPECT_LT(clock.elapsed(), 1500);
        EXPECT_EQ(ui.warnings, std::vector<QString>{QStringLiteral("Open Port")});
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// A queue whose reader stopped in the middle of a large die ended the
// program, and every drawing open with it.
TEST_F(ExportRun, AReaderThatGoesAwayFailsTheJobOnly)
{
    AddLargeSheet();
    const QString queue = dir.file(QStringLiteral("queue"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(queue).constData(), 0600), 0);
    ASSERT_TRUE(platform::Registry::writeString(QStringLiteral("Export"), QStringLiteral("SerialDevice"), queue));
    const int reader = ::open(QFile::encodeName(queue).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::thread stop([reader] {
        QThread::msleep(200);
        ::close(reader);
    });
    auto serial = Cf2([](Export::ExportSettings& s) { s.serial = 1; });
    EXPECT_FALSE(Export::RunExport(*serial, Job(), ui));
    stop.join();
    EXPECT_EQ(ui.warnings, std::vector<QString>{QStringLiteral("Open Port")});
}

TEST_F(ExportRun, FaultsAreTold)
{
    // A folder that is not there: nothing is written (the drawing was
    // prepared before the dialog, to know whether it has anything to cut).
    auto cf2 = Cf2([](Export::ExportSettings& s) { s.dir_policy = 1; });
    ui.answer = dir.file(QStringLiteral("missing/out.cf2"));
    EXPECT_FALSE(Export::RunExport(*cf2, Job(), ui));
    EXPECT_EQ(ui.warnings, std::vector<QString>{QStringLiteral("Cannot create file: the folder does not exist")});
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("missing"))));

    // A port that cannot be opened.
    ASSERT_TRUE(platform::Registry::writeString(QStringLiteral("Export"), QStringLiteral("SerialDevice"),
                                                dir.file(QStringLiteral("no/port"))));
    auto serial = Cf2([](Export::ExportSettings& s) { s.serial = 1; });
    ui.warnings.clear();
    EXPECT_FALSE(Export::RunExport(*serial, Job(), ui));
    EXPECT_EQ(ui.warnings, std::vector<QString>{QStringLiteral("Open Port")});

    // Cancelling does nothing at all.
    ui.warnings.clear();
    ui.answer.clear();
    EXPECT_FALSE(Export::RunExport(*cf2, Job(), ui));
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(ExportRun, SmallDieInTheOlderLayout)
{
    auto oldn = IntoFolder("oldn");
    ui.answer = dir.file(QStringLiteral("small.n"));
    ASSERT_TRUE(Export::RunExport(*oldn, Job(), ui));
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_EQ(ui.extension, QStringLiteral("n"));
    QFile expected(QStringLiteral(MORVEK_TEST_DATA_DIR "/export/small.n"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(dir.read(QStringLiteral("small.n")), expected.readAll());
}

// A die of several times the stream's buffer, through the whole run to a
// file in every format: the bytes are those the run wrote when it built the
// whole text before writing it (their SHA-256 taken from that build).
TEST_F(ExportRun, LargeDieAsBefore)
{
    AddLargeSheet();
    const struct {
        const char* type;
        const char* sha256;
    } cases[] = {
        {"cf2", "8a8176d8a25adb0c2aebbd26dde018ccb8bab8cd974c1cd4eca33c86f84c0bb2"},
        {"hpgl", "f4b7f79f11e7c3773086c7a28fa90316400b54b4a07c0755ad8d8b422923bac6"},
        {"oldn", "4ae27d18aebc3dc10d0776a546480d8b4472e089abdcef251cdfe24c244282f0"},
        {"wild", "80157d98e7c73dda3fe91c4ab5e19e8327016adcae00d5eb08cd71feb635b219"},
    };
    for (const auto& c : cases) {
        auto exporter = IntoFolder(c.type);
        const QString name = QStringLiteral("large.") + QLatin1String(c.type);
        ui.answer = dir.file(name);
        ASSERT_TRUE(Export::RunExport(*exporter, Job(), ui)) << c.type;
        const QByteArray bytes = dir.read(name);
        EXPECT_GT(bytes.size(), 2 * 256 * 1024) << c.type; // more than the stream's buffer
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), QByteArray(c.sha256)) << c.type;
    }
}

// An export whose output does not fit in the memory left is refused with
// words, as a save is, and the program goes on: the earlier export at the
// path stays byte for byte, nothing else is left in the folder, and once
// there is memory again the same export writes the same bytes. The CF2 and
// HP-GL writers make a large die's output in pieces on the worker threads,
// where the memory runs out; the other two on the calling thread. The
// allocator's failure is forced through the limit on the memory of an
// export's output, past the first part that went to the file.
TEST_F(ExportRun, AnExportThatRunsOutOfMemoryIsRefusedAndKeepsAnEarlierOne)
{
    AddLargeSheet();
    for (const char* type : {"cf2", "hpgl", "oldn", "wild"}) {
        SCOPED_TRACE(type);
        auto exporter = IntoFolder(type);
        const QString name = QStringLiteral("large.") + QLatin1String(type);
        ui.answer = dir.file(name);
        ui.warnings.clear();
        ASSERT_TRUE(Export::RunExport(*exporter, Job(), ui));
        const QByteArray earlier = dir.read(name);
        ASSERT_GT(earlier.size(), 2 * 256 * 1024) << "the output passes the limit after its first part";
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        ui.warnings.clear();
        {
            const auto scarce = platform::SimulateOutputMemory(300 * 1024);
            EXPECT_FALSE(Export::RunExport(*exporter, Job(), ui));
        }
        EXPECT_EQ(ui.warnings, std::vector<QString>{QStringLiteral("Cannot create file: not enough memory")});
        EXPECT_TRUE(dir.read(name) == earlier) << "the earlier export changed";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
        ui.warnings.clear();
        ASSERT_TRUE(Export::RunExport(*exporter, Job(), ui));
        EXPECT_TRUE(dir.read(name) == earlier) << "the export after the failed one differs";
    }
}

// An export onto a full disk, or into a read-only folder, says why, in the
// words a save uses; it leaves no file and keeps an earlier export whole.
TEST_F(ExportRun, AnExportThatCannotBeWrittenSaysWhy)
{
    test::SmallDisk disk(dir.file(QStringLiteral("disk")));
    auto cf2 = Cf2([&](Export::ExportSettings& s) {
        s.dir_policy = 1;
        s.dir = disk.folder();
    });
    ui.answer = disk.folder() + QStringLiteral("/die.cf2");
    ASSERT_TRUE(Export::RunExport(*cf2, Job(), ui));
    const QByteArray earlier = dir.read(QStringLiteral("disk/die.cf2"));
    ASSERT_FALSE(earlier.isEmpty());

    disk.Fill();
    EXPECT_FALSE(Export::RunExport(*cf2, Job(), ui));
    EXPECT_EQ(ui.warnings, std::vector<QString>{QStringLiteral("Cannot create file: no space left on the disk")});
    EXPECT_EQ(dir.read(QStringLiteral("disk/die.cf2")), earlier);

    if (!disk.MakeReadOnly())
        GTEST_SKIP() << "no folder can be made read-only here";
    ui.warnings.clear();
    ui.answer = disk.folder() + QStringLiteral("/new.cf2");
    EXPECT_FALSE(Export::RunExport(*cf2, Job(), ui));
    EXPECT_EQ(ui.warnings, std::vector<QString>{QStringLiteral("Cannot create file: the folder is read-only")});
    EXPECT_FALSE(QFileInfo::exists(ui.answer));
}

// The Wild format has no arcs: the small die's arc goes out as chords, and
// the run says so once the file is written.
TEST_F(ExportRun, WildTellsThatArcsWentOutAsChords)
{
    auto wild = IntoFolder("wild");
    ui.answer = dir.file(QStringLiteral("small.plt"));
    ASSERT_TRUE(Export::RunExport(*wild, Job(), ui));
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_TRUE(ui.warnings[0].contains(QLatin1String("chords"))) << ui.warnings[0].toStdString();
    EXPECT_TRUE(dir.read(QStringLiteral("small.plt")).contains("\r\nD"));
}

TEST_F(ExportRun, LastFolderIsKept)
{
    auto cf2 = Cf2([](Export::ExportSettings& s) { s.dir_policy = 0; });
    ui.answer = dir.file(QStringLiteral("out.cf2"));
    ASSERT_TRUE(Export::RunExport(*cf2, Job(), ui));
    EXPECT_EQ(cf2->GetSettings().dir, dir.path() + QLatin1Char('/'));
}

TEST_F(ExportRun, HandedToTheProgramWithThePathAsOneArgument)
{
    auto cf2 = Cf2([](Export::ExportSettings& s) {
        s.dir_policy = 3;
        // A program that copies its first argument into the folder it runs in.
        s.send_to = QStringLiteral("sh -c 'cp -- \"$0\" handed.cf2'");
    });
    ASSERT_TRUE(Export::RunExport(*cf2, Job(), ui));
    EXPECT_TRUE(ui.warnings.empty());
    const QString written = dir.file(QStringLiteral("tmp folder/my_box.n.cf2"));
    EXPECT_TRUE(QFileInfo::exists(written));
    const QString handed = dir.file(QStringLiteral("tmp folder/handed.cf2"));
    for (int i = 0; i < 200 && !QFileInfo::exists(handed); ++i)
        QThread::msleep(25); // the program runs on its own
    EXPECT_EQ(dir.read(QStringLiteral("tmp folder/handed.cf2")), dir.read(QStringLiteral("tmp folder/my_box.n.cf2")));
}

// An export with nothing to cut, the layer it takes empty or no element
// drawn at all, is told before a save dialog opens: no file is written, an
// earlier one stays whole, and no program is handed an empty one.
TEST_F(ExportRun, NothingToExportIsToldAndWritesNoFile)
{
    const std::vector<QString> told{
        QStringLiteral("Nothing was exported: the layers this export takes hold no elements.")};
    const Section& empty = drawing.AddSection(QStringLiteral("Empty"));
    auto cf2 = IntoFolder("cf2");
    ui.answer = dir.file(QStringLiteral("box.cf2"));
    ASSERT_TRUE(Export::RunExport(*cf2, Job(), ui));
    const QByteArray earlier = dir.read(QStringLiteral("box.cf2"));
    ASSERT_FALSE(earlier.isEmpty());
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

    for (const char* type : {"cf2", "hpgl"}) {
        SCOPED_TRACE(type);
        auto exporter = IntoFolder(type);
        Export::ExportSettings settings = exporter->GetSettings();
        settings.layer = 2; // the current layer alone
        exporter->SetSettings(settings);
        Export::ExportJob job = Job();
        job.source.current = &empty;
        ui.warnings.clear();
        ui.proposals.clear();
        EXPECT_FALSE(Export::RunExport(*exporter, job, ui));
        EXPECT_EQ(ui.warnings, told);
        EXPECT_TRUE(ui.proposals.empty()) << "a save dialog opened";
        EXPECT_TRUE(dir.read(QStringLiteral("box.cf2")) == earlier);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
    }

    ExportDrawing blank;
    (void)blank.AddSection(QStringLiteral("Die"));
    auto handed = Cf2([](Export::ExportSettings& s) {
        s.dir_policy = 3;
        s.send_to = QStringLiteral("sh -c 'touch ran'");
    });
    Export::ExportJob job = Job();
    job.source = blank.Source();
    ui.warnings.clear();
    EXPECT_FALSE(Export::RunExport(*handed, job, ui));
    EXPECT_EQ(ui.warnings, told);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("tmp folder/my_box.n.cf2"))));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("tmp folder/ran"))));
}

TEST_F(ExportRun, NoProgramNamedIsToldAndTheFileStays)
{
    auto cf2 = Cf2([](Export::ExportSettings& s) { s.dir_policy = 3; });
    EXPECT_FALSE(Export::RunExport(*cf2, Job(), ui));
    EXPECT_EQ(ui.warnings, std::vector<QString>{QStringLiteral("No program is set to take the exported file.")});
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("tmp folder/my_box.n.cf2"))));
}

// A program named by its path that is not there (moved by an update, on a
// drive not mounted) or is no program (a text file chosen by mistake) is
// told, and the exported file stays for the user; the export seemed sent.
// A command of the interpreter's own, or a program found on the search
// path, is run as before.
TEST_F(ExportRun, AProgramThatIsNotThereOrCannotRunIsTold)
{
    QFile notes(dir.file(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    for (const QString& program : {dir.file(QStringLiteral("gone/send")), dir.file(QStringLiteral("notes.txt")),
                                   dir.file(QStringLiteral("gone/send")) + QStringLiteral(" --now")}) {
        SCOPED_TRACE(program.toStdString());
        auto cf2 = Cf2([&](Export::ExportSettings& s) {
            s.dir_policy = 3;
            s.send_to = program;
        });
        ui.warnings.clear();
        EXPECT_FALSE(Export::RunExport(*cf2, Job(), ui));
        ASSERT_EQ(ui.warnings.size(), 1u);
        EXPECT_TRUE(ui.warnings[0].contains(QLatin1String("cannot be run"))) << ui.warnings[0].toStdString();
        EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("tmp folder/my_box.n.cf2"))));
    }
    auto found = Cf2([](Export::ExportSettings& s) {
        s.dir_policy = 3;
        s.send_to = QStringLiteral("true");
    });
    ui.warnings.clear();
    EXPECT_TRUE(Export::RunExport(*found, Job(), ui));
    EXPECT_TRUE(ui.warnings.empty());
}

// A fresh install: each shipped exporter writes the small die, the CF2 and
// old-n ones exactly as their writers' fixtures, the HP-GL one a file the
// HP-GL reader takes, the Wild one its plot.
TEST_F(ExportRun, EachFactoryExporterWritesTheSmallDie)
{
    Export::ExportManager manager;
    manager.Load(QStringLiteral(MORVEK_SOURCE_DIR "/Defaults/output.ini"), QString());
    const struct {
        const char* type;
        const char* file;
        const char* fixture; // null: checked below
    } cases[] = {{"cf2", "small.cf2", "small.cf2"}, {"oldn", "small.n", "small.n"}, {"hpgl", "small.hpgl", nullptr},
                 {"wild", "small.plt", nullptr}};
    std::set<QString> ran;
    for (Export::exporter* shipped : manager.GetEnabledExporters()) {
        const auto c = std::find_if(std::begin(cases), std::end(cases),
                                    [&](const auto& row) { return shipped->TypeName() == QLatin1String(row.type); });
        ASSERT_NE(c, std::end(cases)) << shipped->TypeName().toStdString();
        SCOPED_TRACE(c->type);
        ran.insert(shipped->TypeName());
        ui.answer = dir.file(QLatin1String(c->file));
        ASSERT_TRUE(Export::RunExport(*shipped, Job(), ui));
        const QByteArray written = dir.read(QLatin1String(c->file));
        if (c->fixture) {
            QFile expected(QStringLiteral(MORVEK_TEST_DATA_DIR "/export/") + QLatin1String(c->fixture));
            ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
            EXPECT_EQ(written, expected.readAll());
        } else if (shipped->TypeName() == QLatin1String("hpgl")) {
            std::vector<hpgl::Line> lines;
            QString error;
            EXPECT_TRUE(hpgl::HpglReader::Read(written, lines, &error)) << error.toStdString();
            EXPECT_FALSE(lines.empty());
        } else {
            EXPECT_TRUE(written.contains("\r\nD"));
        }
    }
    EXPECT_EQ(ran.size(), 4u);
}

// The export's display pass is left out while nothing changed since the
// last one: an edit between two exports of a drawing (a line type, a move
// and its undo, a rule added or deleted) still reaches the second export,
// whose bytes are those of the edited drawing exported afresh.
TEST(ExportRunOfADrawing, EditBetweenTwoExportsReachesTheSecond)
{
    const auto make = [](Drawing& drawing) {
        Section& die = *drawing.GetSection(0);
        (void)die.AddLine3(0, 0, 40, 0, true, 1);
        (void)die.AddLine3(40, 0, 40, 30, true, 1);
        (void)die.AddArc3(20, 20, 20, 25, 25, 20, true, 2);
        // The first view's figures, in its mode.
        drawing.RebuildAllDisplayLists();
        drawing.SetDisplayMode(0);
    };
    const auto move = [](Drawing& drawing) {
        Section& die = *drawing.GetSection(0);
        die.Deselect();
        die.GetElement(1)->SetSelection(1);
        UndoTransaction tx(drawing.Undo(), kTextTransformSelection, &die);
        die.PrepareSelElements(Section::SelectionEdit::Transform);
        (void)drawing.Nodes().SetCacheValid(false);
        ASSERT_TRUE(MoveSelectionConnected(drawing, 5, 2, tx));
        drawing.RefreshAllBridges();
        die.AddSelElementsToUndo(false);
        tx.commit();
    };
    const struct {
        const char* name;
        std::function<void(Drawing&)> edit;
        bool changes; // the bytes differ from those before the edit
    } cases[] = {
        {"line type", [](Drawing& d) { d.GetSection(0)->GetElement(0)->SetLineType(3); }, true},
        {"move", move, true},
        {"move undone",
         [&](Drawing& d) {
             move(d);
             d.Undo().Undo();
         },
         false},
        {"rule added", [](Drawing& d) { (void)d.GetSection(0)->AddLine3(0, 50, 10, 50, true, 1); }, true},
        {"rule deleted", [](Drawing& d) { d.GetSection(0)->DeleteElement(0); }, true},
        {"nothing", [](Drawing&) {}, false},
    };
    test::ScopedTestEnvironment environment;
    test::TempDir dir;
    ScriptedUi ui;
    ui.answer = dir.file(QStringLiteral("die.cf2"));
    const auto exportOf = [&](Drawing& drawing) {
        Export::ExportJob job;
        job.title = QStringLiteral("die");
        job.tempFolder = dir.path() + QLatin1Char('/');
        for (int i = 0; i < drawing.GetSectionCount(); ++i)
            job.source.sections.push_back(drawing.GetSection(i));
        job.source.current = drawing.GetCurrentSection();
        job.setDisplayMode = [&drawing](int mode) { drawing.BringDisplayListsUpTo(mode); };
        auto cf2 = Cf2();
        EXPECT_TRUE(Export::RunExport(*cf2, job, ui));
        return dir.read(QStringLiteral("die.cf2"));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing afresh;
        make(afresh);
        c.edit(afresh);
        const QByteArray expected = exportOf(afresh);

        Drawing twice;
        make(twice);
        const QByteArray before = exportOf(twice);
        EXPECT_EQ(exportOf(twice), before) << "an export again without an edit";
        c.edit(twice);
        const QByteArray after = exportOf(twice);
        EXPECT_EQ(after, expected);
        EXPECT_EQ(after != before, c.changes);
    }
}

} // namespace
