/*
 * Decides which format a file is, from a table tried in a fixed order in which each row pairs a
 * content test with its suffixes and loader. FormatOf looks only at the first 4096 bytes and goes
 * through the table in four passes: other programs' content signatures first, then suffixes, then
 * the program's own tags, then weaker content matches, ending at the last row. The content tests
 * read lines through small helpers that skip and trim spaces, tabs, CR and LF.
 */
#include "exchange/FormatTable.h"

#include "exchange/cf2/Cf2Loader.h"
#include "exchange/dd3/Dd3Loader.h"
#include "exchange/dxf/DxfLoader.h"
#include "exchange/hpgl/HpglLoader.h"
#include "exchange/native/NativeDrawing.h"
#include "exchange/native/NativeLoader.h"
#include "exchange/native/StandardLoader.h"
#include "exchange/oldn/OldnLoader.h"

#include <QFileInfo>

#include <array>

namespace exchange {

namespace {

// The first bytes looked at by the content tests.
constexpr qsizetype kHead = 4096;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

QByteArrayView SkipBlanks(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && IsBlank(bytes[i]))
        ++i;
    return bytes.sliced(i);
}

// The line at the start of the bytes, without blanks around it.
QByteArrayView FirstLine(QByteArrayView bytes)
{
    bytes = SkipBlanks(bytes);
    qsizetype end = 0;
    // Either CR or LF ends the line, so "$BOF\r\n" gives "$BOF".
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    QByteArrayView line = bytes.first(end);
    while (!line.isEmpty() && IsBlank(line.back()))
        line.chop(1);
    return line;
}

// Returns the bytes after the first line's LF, or an empty view when there is none. For example,
// "0\r\nSECTION\r\n" gives "SECTION\r\n", whose FirstLine is SECTION.
QByteArrayView AfterFirstLine(QByteArrayView bytes)
{
    bytes = SkipBlanks(bytes);
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\n')
        ++end;
    return end < bytes.size() ? bytes.sliced(end + 1) : QByteArrayView();
}

Sniff SniffNative(QByteArrayView head)
{
    return native::ReadTag(head) == native::kDrawingTag ? Sniff::Yes : Sniff::No;
}

Sniff SniffStandard(QByteArrayView head)
{
    return native::ReadTag(head) == native::kStandardTag ? Sniff::Yes : Sniff::No;
}

Sniff SniffCf2(QByteArrayView head)
{
    return FirstLine(head) == QByteArrayView("$BOF") ? Sniff::Yes : Sniff::No;
}

Sniff SniffDd3(QByteArrayView head)
{
    return FirstLine(head).startsWith(QByteArrayView("DDES")) ? Sniff::Yes : Sniff::No;
}

Sniff SniffOldText(QByteArrayView head)
{
    // Unlike the other tests, no blanks are skipped here: the two bytes must open the file.
    return head.startsWith(QByteArrayView("D]")) ? Sniff::Yes : Sniff::No;
}

constexpr std::array<const char*, 1> kDxfSuffixes{"dxf"};
constexpr std::array<const char*, 1> kCf2Suffixes{"cf2"};
constexpr std::array<const char*, 1> kDd3Suffixes{"dd3"};
constexpr std::array<const char*, 4> kHpglSuffixes{"plt", "hp", "hpg", "hpgl"};

// Row order settles every tie in FormatOf, and the last row is its fallback. The rows without
// suffixes are found by content alone.
const std::array<Format, 7> kFormats{{
    // The program's own files are known by their tag alone: a ".n" file
    // without it is taken for the older text layout, as it always was.
    {FormatId::Native, "drawing", {}, &SniffNative,
     [](LoadJob& job, QString* error) { return native::Load(job, error); }},
    {FormatId::Standard, "extended standard", {}, &SniffStandard, &native::LoadStandard},
    {FormatId::Dxf, "DXF", kDxfSuffixes, &SniffDxf, &dxf::Load},
    {FormatId::Cf2, "CF2", kCf2Suffixes, &SniffCf2, &cf2::Load},
    {FormatId::Dd3, "DDES3", kDd3Suffixes, &SniffDd3, &dd3::Load},
    {FormatId::Hpgl, "HP-GL", kHpglSuffixes, &SniffHpgl, &hpgl::Load},
    {FormatId::OldText, "older text layout", {}, &SniffOldText,
     [](LoadJob& job, QString* error) { return oldn::Load(job, error); }},
}};

} // namespace

std::span<const Format> Formats()
{
    return kFormats;
}

Sniff SniffDxf(QByteArrayView head)
{
    const QByteArrayView first = FirstLine(head);
    if (first.startsWith(QByteArrayView("AutoCAD Binary DXF")))
        return Sniff::Yes;
    // "0" then "SECTION", or a "999" comment first.
    if (first == QByteArrayView("999"))
        return Sniff::Yes;
    if (first == QByteArrayView("0") && FirstLine(AfterFirstLine(head)) == QByteArrayView("SECTION"))
        return Sniff::Yes;
    return Sniff::No;
}

Sniff SniffHpgl(QByteArrayView head)
{
    // Printer-language wrappers (ESC sequences, PJL lines) around it, or one
    // of the commands a plot starts with.
    const QByteArrayView start = SkipBlanks(head);
    // This test never answers Yes, so HP-GL is picked by its suffix or else in FormatOf's last
    // content pass. For example, "pu10,20;" opens with PU after upper-casing and is Maybe.
    if (start.startsWith('\x1b'))
        return Sniff::Maybe;
    if (start.size() < 2)
        return Sniff::No;
    static constexpr const char* kOpening[] = {"IN", "DF", "SP", "PU", "PD", "PA", "PR", "IP", "SC", "BP", "PS",
                                               "RO", "VS", "LT", "PG", "CO", "SI", "SR", "LB", "DT", "EA", "CI"};
    const QByteArray two = start.first(2).toByteArray().toUpper();
    for (const char* c : kOpening) {
        if (two == c)
            return Sniff::Maybe;
    }
    return Sniff::No;
}

const Format& FormatOf(const QString& fileName, QByteArrayView bytes)
{
    const QByteArrayView head = bytes.first(std::min(bytes.size(), kHead));
    // Leaving the own formats out of this pass is what lets a suffix outrank their tag.
    const auto own = [](const Format& f) { return f.id == FormatId::Native || f.id == FormatId::Standard; };
    for (const Format& f : kFormats) {
        if (!own(f) && f.sniff(head) == Sniff::Yes)
            return f;
    }
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // The suffix is what follows the last dot, lowered, so "Plan.PLT" gives plt and HP-GL.
    for (const Format& f : kFormats) {
        for (const char* s : f.suffixes) {
            if (suffix == QLatin1String(s))
                return f;
        }
    }
    // The other tests already failed on the same bytes, so only the native or extended standard
    // tag can match here.
    for (const Format& f : kFormats) {
        if (f.sniff(head) == Sniff::Yes)
            return f;
    }
    // SniffHpgl is the only test in the table that answers Maybe.
    for (const Format& f : kFormats) {
        if (f.sniff(head) == Sniff::Maybe)
            return f;
    }
    // kFormats.back() is the older text layout row.
    return kFormats.back();
}

} // namespace exchange
