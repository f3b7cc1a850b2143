// The reader over the file's bytes: the encoding found as the text files'
// decoder finds it, lines ended every way, and only kept strings decoded.
#include "exchange/dxf/DxfBytes.h"
#include "exchange/dxf/DxfReader.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string_view>

namespace {

// A model-space text and a line on layer "Maß"; `ending` between lines.
QByteArray Drawing(const char* ending)
{
    const char* const lines[] = {"  0", "SECTION", "  2", "ENTITIES", "  0", "TEXT", "  8", "INK", " 10", "1.5",
                                 " 20", "2", " 40", "3", "  1", "Größe Ø 5", "  0", "LINE", "  8", "Maß",
                                 " 10", "0", " 20", "0", " 11", "10.25", " 21", "-4", "  0", "ENDSEC", "  0", "EOF"};
    QByteArray out;
    for (const char* line : lines)
        out += QByteArray(line) + ending;
    return out;
}

QByteArray Windows1252(const QByteArray& utf8)
{
    QByteArray out;
    for (const QChar c : QString::fromUtf8(utf8))
        out += static_cast<char>(c.unicode() <= 0xFF ? c.unicode() : '?');
    return out;
}

} // namespace

TEST(DxfBytes, EveryEncodingAndLineEndReadsTheSameDrawing)
{
    for (const char* ending : {"\r\n", "\n", "\r"}) {
        const QByteArray utf8 = Drawing(ending);
        const QString text = QString::fromUtf8(utf8);
        QByteArray utf16 = QByteArray("\xFF\xFE", 2);
        utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        const struct {
            const char* what;
            QByteArray bytes;
        } cases[] = {
            {"UTF-8", utf8},
            {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + utf8},
            {"Windows-1252", Windows1252(utf8)},
            {"UTF-16LE", utf16},
        };
        for (const auto& c : cases) {
            DxfReader reader;
            ASSERT_TRUE(reader.Read(c.bytes)) << c.what << ": " << reader.Error().toStdString();
            const DxfBlock& m = reader.ModelSpace();
            ASSERT_EQ(m.texts.size(), 1u) << c.what;
            ASSERT_EQ(m.lines.size(), 1u) << c.what;
            EXPECT_EQ(m.texts[0].text, QString::fromUtf8("Größe Ø 5")) << c.what;
            EXPECT_EQ(m.texts[0].at, die::coord(1.5, 2)) << c.what;
            EXPECT_EQ(m.LayerName(m.lines[0].layer), QString::fromUtf8("Maß")) << c.what;
            EXPECT_EQ(m.lines[0].end, die::coord(10.25, -4)) << c.what;
        }
    }
}

// A file that is not UTF-8 is read in the code page its header names
// ($DWGCODEPAGE), one the program does not know as Windows-1252; a TEXT's
// "\U+XXXX", which such a file writes for a character its code page lacks,
// is that character. The bytes are Python's cp1250, cp1251 and cp1252
// encodings of the texts.
TEST(DxfBytes, TextsReadInTheCodePageTheHeaderNames)
{
    const struct {
        const char* codePage;
        QByteArray text;
        QString expected;
    } cases[] = {
        {"ANSI_1250", QByteArray("\xA3\xF3" "d\x9F \xF5 \xFB"), QString::fromUtf8("Łódź ő ű")},
        {"ANSI_1251", QByteArray("\xD0\xE8\xEB\xEB\xEE\xE2\xEA\xE0"), QString::fromUtf8("Рилловка")},
        // The double-byte pages (bytes from Python's cp932, cp936, cp949
        // and cp950 encoders); a trail byte may be ASCII ('^' in 0x8C 0x5E).
        {"ANSI_932", QByteArray("\x8C^\x94\xB2\x82\xAB\x90n"), QString::fromUtf8("型抜き刃")},
        {"ANSI_936", QByteArray("\xB5\xB6\xC4\xA3\xCF\xDF"), QString::fromUtf8("刀模线")},
        {"ANSI_949", QByteArray("\xC4\xAE\xB3\xAF \xB1\xDD\xC7\xFC"), QString::fromUtf8("칼날 금형")},
        {"ANSI_950", QByteArray("\xA4M\xBC\xD2\xBDu"), QString::fromUtf8("刀模線")},
        // A code page the program does not know reads as Windows-1252.
        {"ANSI_1361", QByteArray("caf\xE9"), QString::fromUtf8("café")},
        {"ANSI_1252", QByteArray("\\U+65E5\\U+672C caf\xE9 \\U+zz"), QString::fromUtf8("日本 café \\U+zz")},
    };
    for (const auto& c : cases) {
        const QByteArray file = QByteArray("  0\nSECTION\n  2\nHEADER\n  9\n$DWGCODEPAGE\n  3\n") + c.codePage
                                + "\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\nINK\n 10\n0\n 20\n0\n"
                                  " 40\n3\n  1\n"
                                + c.text + "\n  0\nENDSEC\n  0\nEOF\n";
        DxfReader reader;
        ASSERT_TRUE(reader.Read(file)) << c.codePage << ": " << reader.Error().toStdString();
        const DxfBlock& m = reader.ModelSpace();
        ASSERT_EQ(m.texts.size(), 1u) << c.codePage;
        EXPECT_EQ(m.texts[0].text, c.expected) << c.codePage;
    }
}

// "\M+cXXXX": a character of a double-byte code page (c: 1 Japanese, 2
// Traditional Chinese, 3 Korean, 5 Simplified Chinese) by its bytes, as
// files of those code pages write it, whatever the file's own code page;
// one the program cannot read stays as written. Bytes and characters from
// Python's cp932, cp950, cp949 and cp936 codecs.
TEST(DxfBytes, MultibyteInterchangeCharactersReadInTheirCodePage)
{
    const struct {
        const char* entity;
        QByteArray value; // an MTEXT's code 3 chunk, a bar, then its code 1
        QString expected;
    } cases[] = {
        {"TEXT", R"(\M+5B5B6\M+5C4A3 12)", QString::fromUtf8("刀模 12")},
        {"TEXT", R"(\M+18C5E \M+2A44D \M+3C4AE)", QString::fromUtf8("型 刀 칼")},
        {"TEXT", R"(\M+41234 \M+9ABCD \M+5ZZZZ \M+5FFFF \M+5B5)",
         QString::fromUtf8(R"(\M+41234 \M+9ABCD \M+5ZZZZ \M+5FFFF \M+5B5)")},
        {"MTEXT", R"({\fSimSun|b0;\M+5B5B6}\~\M+5C4A3)", QString::fromUtf8("刀 模")},
        {"MTEXT", R"(Box \M+5B5|B6)", QString::fromUtf8("Box 刀")},
    };
    for (const auto& c : cases) {
        const QList<QByteArray> parts = c.value.split('|');
        QByteArray values = "  1\n" + parts.back() + "\n";
        if (parts.size() == 2)
            values.prepend("  3\n" + parts.front() + "\n");
        const QByteArray file = QByteArray("  0\nSECTION\n  2\nENTITIES\n  0\n") + c.entity
                                + "\n  8\nINK\n 10\n0\n 20\n0\n 40\n3\n" + values + "  0\nENDSEC\n  0\nEOF\n";
        DxfReader reader;
        ASSERT_TRUE(reader.Read(file)) << c.value.constData() << ": " << reader.Error().toStdString();
        ASSERT_EQ(reader.ModelSpace().texts.size(), 1u) << c.value.constData();
        EXPECT_EQ(reader.ModelSpace().texts[0].text, c.expected) << c.value.constData();
    }
}

TEST(DxfBytes, AnErrorQuotesTheDecodedValue)
{
    DxfReader reader;
    EXPECT_FALSE(reader.Read(QByteArray("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nÄ12\n")));
    EXPECT_EQ(reader.Error(), QString::fromUtf8("line 8: a number was expected, not \"Ä12\""));
}

TEST(DxfBytes, Utf8IsValidExactlyWhenTheDecoderTakesIt)
{
    const char* const fixed[] = {"\xC0\x80", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
                                 "\xE2\x82", "\xC3\xA4", "\xF0\x9F\x98\x80", "\xEF\xBF\xBF", "a\x80"};
    std::mt19937 random(4711);
    std::vector<QByteArray> inputs(std::begin(fixed), std::end(fixed));
    for (int i = 0; i < 20000; ++i) {
        QByteArray bytes;
        const int length = static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) {
            const unsigned r = random();
            // Mostly lead and continuation bytes, some ASCII.
            bytes += static_cast<char>(r % 4 == 0 ? 'a' + r % 26 : 0x80 + (r >> 8) % 0x80);
        }
        inputs.push_back(bytes);
    }
    for (const QByteArray& bytes : inputs) {
        auto decode = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        (void)QString(decode(bytes));
        EXPECT_EQ(dxf::IsValidUtf8(bytes), !decode.hasError()) << bytes.toHex().toStdString();
    }
}

TEST(DxfBytes, GroupCodes)
{
    const struct {
        const char* line;
        bool ok;
        int code;
    } cases[] = {{"  0", true, 0}, {" 10 ", true, 10}, {"-5", true, -5}, {"+7\t", true, 7}, {"999999999", true, 999999999},
                 {"1000000000", false, 0}, {"", false, 0}, {" 1 0", false, 0}, {"1.0", false, 0}, {"-", false, 0}};
    for (const auto& c : cases) {
        int code = -1;
        EXPECT_EQ(dxf::ParseCode(c.line, code), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(code, c.code) << c.line;
        }
    }
}

// The walker against a byte-by-byte split on random text: the same lines
// (tabs and other control bytes inside, ends of every kind, a last line with
// and without its end), and a plain group code or a plain number read
// exactly when the line's own reading would give it, to the bit.
TEST(DxfBytes, WalkerSplitsAsAByteByByteSplit)
{
    std::mt19937 random(4711);
    const char alphabet[] = "0123456789  \t\v\r\n\r\nAB.-+e\xC3\xA4\x80\x0C\x0E";
    for (int round = 0; round < 3000; ++round) {
        QByteArray text;
        const int length = static_cast<int>(random() % 60);
        for (int k = 0; k < length; ++k)
            text += alphabet[random() % (sizeof alphabet - 1)];
        std::vector<QByteArray> expected;
        qsizetype from = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i == text.size()) {
                if (from < text.size())
                    expected.push_back(text.mid(from));
                break;
            }
            if (text[i] != '\n' && text[i] != '\r')
                continue;
            expected.push_back(text.mid(from, i - from));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            from = i + 1;
        }
        dxf::LineWalker walker(text);
        size_t at = 0;
        while (!walker.AtEnd()) {
            ASSERT_LT(at, expected.size()) << text.toHex().constData();
            int plain = -1;
            double number = 0.0;
            QByteArrayView numberLine;
            dxf::LineWalker before = walker;
            if (round % 2 == 1 && walker.NextPlainNumber(number, numberLine)) {
                double full = 0.0;
                const QByteArrayView line(expected[at]);
                EXPECT_EQ(numberLine, line) << text.toHex().constData();
                EXPECT_EQ(platform::readLeadingDouble(line, full), line.size()) << text.toHex().constData();
                EXPECT_EQ(std::memcmp(&full, &number, sizeof full), 0) << text.toHex().constData();
                EXPECT_EQ(before.Next(), line) << text.toHex().constData();
            } else if (round % 2 == 0 && walker.NextPlainCode(plain)) {
                int code = -1;
                EXPECT_TRUE(dxf::ParseCode(expected[at], code)) << text.toHex().constData();
                EXPECT_EQ(plain, code) << text.toHex().constData();
                EXPECT_EQ(before.Next(), QByteArrayView(expected[at])) << text.toHex().constData();
            } else {
                EXPECT_EQ(walker.Next(), QByteArrayView(expected[at])) << text.toHex().constData();
            }
            ++at;
        }
        EXPECT_EQ(at, expected.size()) << text.toHex().constData();
    }
}

// Every line of three places (blanks, digits and other bytes), with each
// kind of end and text after it: a plain group code exactly when it is
// blanks and then digits, with their value; otherwise the walker unmoved.
TEST(DxfBytes, CodeLinesOfThreePlaces)
{
    const char places[] = " 0123456789-+x\t";
    for (const char* end : {"\r\n", "\n", "\r"}) {
        for (const char a : std::string_view(places)) {
            for (const char b : std::string_view(places)) {
                for (const char c : std::string_view(places)) {
                    const QByteArray line = QByteArray() + a + b + c;
                    const QByteArray text = line + end + "LINE\r\n";
                    const qsizetype from = line.lastIndexOf(' ') + 1;
                    bool plain = from < 3;
                    int value = 0;
                    for (qsizetype i = from; i < 3; ++i) {
                        plain = plain && line[i] >= '0' && line[i] <= '9';
                        value = value * 10 + (line[i] - '0');
                    }
                    plain = plain && line.left(from).count(' ') == from;
                    dxf::LineWalker walker(text);
                    int code = -1;
                    ASSERT_EQ(walker.NextPlainCode(code), plain) << '"' << line.constData() << '"';
                    if (plain) {
                        EXPECT_EQ(code, value) << line.constData();
                        EXPECT_EQ(walker.Next(), QByteArrayView("LINE")) << line.constData();
                    } else {
                        EXPECT_EQ(walker.Position(), 0) << line.constData();
                    }
                }
            }
        }
    }
}
