#pragma once
// A DXF file's bytes as the reader walks them: lines as views into the
// bytes (LF, CRLF or CR ends), group codes and blanks tested in place, and
// only the strings the reader keeps decoded, in the file's encoding. The
// encoding (looked for only once a kept string is not ASCII) is found as
// platform::decodeText finds it: a UTF-16 mark decides
// (such a file is converted to UTF-8 once), otherwise valid UTF-8 is UTF-8
// and any other bytes are in the code page the file's header names
// (Windows-1252 unless it names another the program knows); a UTF-8 mark is
// dropped.
#include "platform/NarrowNumber.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <bit>
#include <cstdint>
#include <cstring>

namespace dxf {

class Bytes {
public:
    explicit Bytes(QByteArrayView bytes);

    // Whether bytes start with a UTF-16 byte-order mark.
    static bool IsUtf16(QByteArrayView bytes);
    // The bytes after a UTF-8 byte-order mark, if any.
    static QByteArrayView WithoutUtf8Mark(QByteArrayView bytes);

    // The text after any byte-order mark, narrow.
    QByteArrayView Body() const { return body_; }
    // A part of Body() as text.
    QString Decode(QByteArrayView part) const;
    // The Windows code page of text that is not UTF-8, as the file's header
    // names it ($DWGCODEPAGE "ANSI_1250" ...); one the program does not
    // know (platform/WindowsCodePages.h) leaves Windows-1252.
    void UseCodePage(QStringView name);

private:
    enum class Narrow { Unknown, Utf8, CodePage };
    int codePage_ = 1252;
    QByteArray converted_; // a UTF-16 file's text as UTF-8
    QByteArrayView body_;
    mutable Narrow narrow_ = Narrow::Unknown; // found on the first string that is not ASCII
};

// Walks the lines of narrow text without copying them.
class LineWalker {
public:
    explicit LineWalker(QByteArrayView text) : text_(text) {}
    bool AtEnd() const { return at_ >= text_.size(); }
    // How many bytes of the text are behind.
    qsizetype Position() const { return at_; }
    // The next line without its end; call only when !AtEnd().
    QByteArrayView Next()
    {
        const char* const data = text_.data();
        const qsizetype n = text_.size();
        const qsizetype from = at_;
        qsizetype end = from;
        // Eight bytes at a time while no byte among them lies below '\r' + 1
        // (the markers flag the first such byte exactly; a tab or another
        // control byte before the line's end is stepped over).
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
        static_assert(std::endian::native == std::endian::little);
        while (end + 8 <= n) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + end, 8);
            const std::uint64_t low = (word - kOnes * ('\r' + 1)) & ~word & kHighs;
            if (low != 0) {
                end += std::countr_zero(low) / 8;
                break;
            }
            end += 8;
        }
        while (end < n && (static_cast<unsigned char>(data[end]) > '\r' || (data[end] != '\n' && data[end] != '\r')))
            ++end;
        at_ = end;
        if (end < n)
            at_ += (data[end] == '\r' && end + 1 < n && data[end + 1] == '\n') ? 2 : 1;
        return QByteArrayView(data + from, end - from);
    }
    // The next line when it is a plain group code (spaces, then one to nine
    // digits, then the line's end), into code; false, the walker unmoved,
    // for any other line (or the last one), which Next() and ParseCode read.
    bool NextPlainCode(int& code)
    {
        const char* const data = text_.data();
        const qsizetype n = text_.size();
        qsizetype i = at_;
        // The common line of three places, the code right-aligned in them:
        // tested and read without a loop.
        if (n - i > 4) {
            const auto digit = [](char c) { return static_cast<unsigned char>(c - '0') <= 9; };
            const char c0 = data[i], c1 = data[i + 1], c2 = data[i + 2], end = data[i + 3];
            const bool d0 = digit(c0), d1 = digit(c1);
            if ((end == '\n' || end == '\r') && digit(c2) && (d1 || (c1 == ' ' && c0 == ' ')) && (d0 || c0 == ' ')) {
                code = (d0 ? (c0 - '0') * 100 : 0) + (d1 ? (c1 - '0') * 10 : 0) + (c2 - '0');
                at_ = i + (end == '\r' && data[i + 4] == '\n' ? 5 : 4);
                return true;
            }
        }
        while (i < n && data[i] == ' ')
            ++i;
        const qsizetype first = i;
        int value = 0;
        while (i < n && i - first < 9 && static_cast<unsigned char>(data[i] - '0') <= 9)
            value = value * 10 + (data[i++] - '0');
        if (i == first || i + 1 >= n)
            return false;
        if (data[i] == '\n')
            at_ = i + 1;
        else if (data[i] == '\r')
            at_ = data[i + 1] == '\n' ? i + 2 : i + 1;
        else
            return false;
        code = value;
        return true;
    }

    // The next line when it is a plain decimal (spaces, then a number as
    // platform::readPlainDecimal reads it, then the line's end): its value
    // into value and the line without its end into line, in one pass over
    // its bytes; false, the walker unmoved, for any other line, which Next()
    // and the full reading of numbers take.
    bool NextPlainNumber(double& value, QByteArrayView& line)
    {
        const char* const data = text_.data();
        const char* const end = data + text_.size();
        const char* const from = data + at_;
        const char* p = from;
        while (p != end && *p == ' ')
            ++p;
        double v = 0.0;
        const char* const after = platform::readPlainDecimal(p, end, v);
        if (after == nullptr)
            return false;
        if (after == end)
            at_ = text_.size();
        else if (*after == '\n')
            at_ = after - data + 1;
        else if (*after == '\r')
            at_ = after - data + (after + 1 != end && after[1] == '\n' ? 2 : 1);
        else
            return false;
        value = v;
        line = QByteArrayView(from, after - from);
        return true;
    }

private:
    QByteArrayView text_;
    qsizetype at_ = 0;
};

// A pair's value line, taken from the walker when the pair's reader asks
// for it: as text, or as a plain number read straight from the bytes. A
// value nobody asked for is stepped over by Finish().
class ValueLine {
public:
    explicit ValueLine(LineWalker& lines) : lines_(lines) {}
    QByteArrayView Text()
    {
        if (!taken_) {
            text_ = lines_.Next();
            taken_ = true;
        }
        return text_;
    }
    // The value when it is a plain decimal line not yet taken; false
    // otherwise (Text() then gives the line for the full reading).
    bool PlainNumber(double& value)
    {
        if (taken_ || !lines_.NextPlainNumber(value, text_))
            return false;
        taken_ = true;
        return true;
    }
    void Finish()
    {
        if (!taken_)
            (void)Text();
    }

private:
    LineWalker& lines_;
    QByteArrayView text_;
    bool taken_ = false;
};

// Whether text is exactly the keyword (a literal): compared inline.
template <qsizetype N>
inline bool Is(QByteArrayView text, const char (&keyword)[N])
{
    return text.size() == N - 1 && std::memcmp(text.data(), keyword, N - 1) == 0;
}

inline bool IsSpace(char c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

// Only blanks (the C run-time's white space), or nothing.
bool IsBlank(QByteArrayView text);
// A group code: an optionally signed decimal integer of at most nine digits
// between blanks.
bool ParseCode(QByteArrayView line, int& code);
// Whether every byte is ASCII.
bool IsAscii(QByteArrayView bytes);
// Whether the bytes are valid UTF-8 (no overlong forms, no surrogates,
// nothing beyond U+10FFFF, no sequence cut off at the end).
bool IsValidUtf8(QByteArrayView bytes);

} // namespace dxf
