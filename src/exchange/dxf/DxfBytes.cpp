/*
 * Byte-level helpers for reading DXF text: a fast scan for the first non-ASCII byte, a strict
 * UTF-8 check, and group-code parsing. Bytes strips any byte-order mark at construction and
 * converts a UTF-16 file to UTF-8 once, keeping the result in converted_ so body_ views bytes it
 * owns. Decode settles the narrow encoding lazily, on the first part that is not ASCII, and caches
 * it in narrow_. A code page set by UseCodePage applies to each later code-page decode.
 */
#include "exchange/dxf/DxfBytes.h"

#include "platform/WindowsCodePages.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstring>

namespace dxf {

namespace {

const QByteArrayView kUtf8Mark("\xEF\xBB\xBF");
const QByteArrayView kUtf16LEMark("\xFF\xFE");
const QByteArrayView kUtf16BEMark("\xFE\xFF");

// The first byte at or after `from` that is not ASCII, or the size.
qsizetype FirstNonAscii(QByteArrayView bytes, qsizetype from)
{
    const char* const data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = from;
    // Four words a time over long ASCII runs, then word by word.
    for (; i + 32 <= n; i += 32) {
        std::uint64_t words[4];
        std::memcpy(words, data + i, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) != 0)
            break;
    }
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + i, 8);
        if ((word & 0x8080808080808080ULL) != 0)
            break;
    }
    while (i < n && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

bool IsAscii(QByteArrayView bytes)
{
    return FirstNonAscii(bytes, 0) == bytes.size();
}

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    // The leading ASCII run is skipped in one scan, and each later ASCII stretch is skipped the
    // same way.
    qsizetype i = FirstNonAscii(bytes, 0);
    while (i < n) {
        const unsigned char b = data[i];
        if (b < 0x80) {
            i = FirstNonAscii(bytes, i);
            continue;
        }
        int length = 0;
        // Lead bytes 0x80 to 0xC1 (continuation bytes and overlong two-byte forms) and 0xF5 or
        // more fall to the final else and fail.
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0; // overlong below
            else if (b == 0xED)
                high = 0x9F; // surrogates above
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F; // beyond U+10FFFF above
        } else {
            return false;
        }
        // A sequence whose lead byte promises more bytes than remain is cut off and fails.
        if (i + length > n)
            return false;
        // Only the second byte needs the narrowed range: E0 9F 80 would encode a code point below
        // U+0800, and 0x9F is below low (0xA0), so it fails.
        if (data[i + 1] < low || data[i + 1] > high)
            return false;
        for (int k = 2; k < length; ++k) {
            if ((data[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

bool Bytes::IsUtf16(QByteArrayView bytes)
{
    return bytes.startsWith(kUtf16LEMark) || bytes.startsWith(kUtf16BEMark);
}

QByteArrayView Bytes::WithoutUtf8Mark(QByteArrayView bytes)
{
    return bytes.startsWith(kUtf8Mark) ? bytes.sliced(kUtf8Mark.size()) : bytes;
}

Bytes::Bytes(QByteArrayView bytes)
{
    if (IsUtf16(bytes)) {
        auto decode = QStringDecoder(bytes.startsWith(kUtf16LEMark) ? QStringConverter::Utf16LE
                                                                      : QStringConverter::Utf16BE,
                                     QStringConverter::Flag::Stateless);
        // The two mark bytes are dropped before decoding, and narrow_ is set so Decode never scans
        // the converted text.
        const QString text = decode(bytes.sliced(2));
        converted_ = text.toUtf8();
        body_ = converted_;
        narrow_ = Narrow::Utf8;
        return;
    }
    body_ = WithoutUtf8Mark(bytes);
}

QString Bytes::Decode(QByteArrayView part) const
{
    // ASCII reads alike in every encoding: the file's is found only when
    // a kept string needs it.
    if (IsAscii(part))
        return QString::fromLatin1(part);
    // The whole body is scanned once, so one part cannot decide the encoding for the rest.
    if (narrow_ == Narrow::Unknown)
        narrow_ = IsValidUtf8(body_) ? Narrow::Utf8 : Narrow::CodePage;
    if (narrow_ == Narrow::Utf8)
        return QString::fromUtf8(part);
    return platform::decodeWindowsCodePage(codePage_, part);
}

void Bytes::UseCodePage(QStringView name)
{
    const QStringView prefix = u"ANSI_";
    if (!name.startsWith(prefix, Qt::CaseInsensitive))
        return;
    bool ok = false;
    // "ANSI_1250" gives 1250; a name without a number, or a number the platform does not know,
    // leaves codePage_ as it was.
    const int number = name.sliced(prefix.size()).toInt(&ok);
    if (ok && platform::knownWindowsCodePage(number))
        codePage_ = number;
}

bool IsBlank(QByteArrayView text)
{
    for (const char c : text) {
        if (!IsSpace(c))
            return false;
    }
    return true;
}

bool ParseCode(QByteArrayView line, int& code)
{
    qsizetype from = 0, to = line.size();
    while (from < to && IsSpace(line[from]))
        ++from;
    while (to > from && IsSpace(line[to - 1]))
        --to;
    const bool negative = from < to && line[from] == '-';
    if (negative || (from < to && line[from] == '+'))
        ++from;
    // Nine digits at most keep value below 10^9, inside an int; a line holding only a sign has no
    // digits and fails.
    if (from == to || to - from > 9)
        return false;
    int value = 0;
    for (; from < to; ++from) {
        const char c = line[from];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    code = negative ? -value : value;
    return true;
}

} // namespace dxf
