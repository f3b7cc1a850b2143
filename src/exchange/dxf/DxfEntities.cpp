#include "exchange/dxf/DxfEntities.h"

#include "platform/WindowsCodePages.h"

#include <algorithm>
#include <cmath>

namespace dxf {

namespace {

// The switches that run to a semicolon.
bool TakesArgument(QChar c)
{
    return QStringLiteral("fFHWQTACcp").contains(c);
}

// The switches that stand alone.
bool StandsAlone(QChar c)
{
    return QStringLiteral("LlOoKkNX").contains(c);
}

// "U+XXXX" at text[at] (the U of a backslash sequence): its character
// appended and `at` moved to its last digit; false, nothing changed, for
// anything else.
bool TakeUnicode(const QString& text, qsizetype& at, QString& out)
{
    if (at + 5 >= text.size() || text[at] != u'U' || text[at + 1] != u'+')
        return false;
    bool ok = false;
    const uint value = text.mid(at + 2, 4).toUInt(&ok, 16);
    if (!ok)
        return false;
    out += QChar(static_cast<char16_t>(value));
    at += 5;
    return true;
}

// "M+cXXXX" at text[at] (the M of a backslash sequence), how files of
// the double-byte code pages write a character of one of them: c names
// the code page (1 Japanese, 2 Traditional Chinese, 3 Korean, 4 Korean
// Johab, 5 Simplified Chinese) and XXXX its bytes. The character appended
// and `at` moved to the last digit; false, nothing changed, for anything
// else, a code page the program cannot read, or bytes that are no
// character there.
bool TakeMultibyte(const QString& text, qsizetype& at, QString& out)
{
    if (at + 6 >= text.size() || text[at] != u'M' || text[at + 1] != u'+')
        return false;
    constexpr int kCodePages[] = {932, 950, 949, 1361, 936};
    const int which = text[at + 2].digitValue();
    if (which < 1 || which > 5)
        return false;
    bool ok = false;
    const uint code = text.mid(at + 3, 4).toUInt(&ok, 16);
    const int codePage = kCodePages[which - 1];
    if (!ok || !platform::knownWindowsCodePage(codePage))
        return false;
    const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    const QString character = platform::decodeWindowsCodePage(
        codePage, code > 0xFF ? QByteArrayView(bytes, 2) : QByteArrayView(bytes + 1, 1));
    if (character.size() != 1 || character[0] == QChar::ReplacementCharacter)
        return false;
    out += character;
    at += 6;
    return true;
}

// A character written as "\U+XXXX" or "\M+cXXXX" at text[at] (the letter
// after the backslash), as TakeUnicode and TakeMultibyte take them.
bool TakeEscapedCharacter(const QString& text, qsizetype& at, QString& out)
{
    return TakeUnicode(text, at, out) || TakeMultibyte(text, at, out);
}

} // namespace

QString PlainMText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'{' || c == u'}')
            continue;
        if (c != u'\\' || i + 1 == n) {
            out += c;
            continue;
        }
        const QChar code = text[++i];
        if (code == u'P') {
            out += u'\n';
        } else if (code == u'~') {
            out += u' ';
        } else if (code == u'\\' || code == u'{' || code == u'}') {
            out += code;
        } else if (StandsAlone(code)) {
            // nothing to keep
        } else if (TakesArgument(code)) {
            while (i + 1 < n && text[i + 1] != u';')
                ++i;
            ++i; // the semicolon
        } else if (code == u'S') {
            // "\Snumerator^denominator;" (also with / or #)
            while (i + 1 < n && text[i + 1] != u';') {
                const QChar d = text[++i];
                out += d == u'^' || d == u'#' ? QChar(u'/') : d;
            }
            ++i;
        } else if (TakeEscapedCharacter(text, i, out)) {
            // its character
        } else {
            out += u'\\';
            out += code;
        }
    }
    return PlainText(out);
}

QStringList WrapWords(const QString& line, double characters)
{
    if (!(characters > 0.0) || static_cast<double>(line.size()) <= characters)
        return {line};
    QStringList lines;
    QString current;
    for (const QString& word : line.split(u' ', Qt::SkipEmptyParts)) {
        if (current.isEmpty())
            current = word;
        else if (static_cast<double>(current.size() + 1 + word.size()) <= characters)
            current += u' ' + word;
        else {
            lines << current;
            current = word;
        }
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

QString WithUnicodeCharacters(const QString& text)
{
    if (!text.contains(QLatin1String("\\U+")) && !text.contains(QLatin1String("\\M+")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            qsizetype at = i + 1;
            if (TakeEscapedCharacter(text, at, out)) {
                i = at;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString PlainText(const QString& text)
{
    if (!text.contains(QLatin1String("%%")))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u'%' || i + 2 >= n || text[i + 1] != u'%') {
            out += text[i];
            continue;
        }
        // "%%nnn": the character of that number in the Windows code page.
        if (i + 4 < n && text[i + 2].isDigit() && text[i + 3].isDigit() && text[i + 4].isDigit()) {
            const int number = text.sliced(i + 2, 3).toInt();
            const QString character =
                number >= 1 && number <= 255
                    ? platform::decodeWindowsCodePage(1252, QByteArray(1, static_cast<char>(number)))
                    : QString();
            if (character.size() == 1 && character[0] != QChar::ReplacementCharacter) {
                out += character;
                i += 4;
                continue;
            }
        }
        const QChar code = text[i + 2].toLower();
        if (code == u'd')
            out += QChar(0x00B0);
        else if (code == u'c')
            out += QChar(0x00D8); // Ø: the diameter sign the die files' code page has
        else if (code == u'p')
            out += QChar(0x00B1);
        else if (code == u'%')
            out += u'%';
        else if (code != u'u' && code != u'o') {
            out += text[i];
            continue;
        }
        i += 2;
    }
    return out;
}

namespace {

bool IsNurbs(const Spline& s)
{
    const size_t controls = s.controls.size();
    const bool nurbs = s.degree >= 1 && s.degree <= 10 && controls > static_cast<size_t>(s.degree)
                       && s.knots.size() == controls + static_cast<size_t>(s.degree) + 1
                       && std::is_sorted(s.knots.begin(), s.knots.end())
                       && s.knots[controls] > s.knots[static_cast<size_t>(s.degree)]
                       && (s.weights.empty()
                           || (s.weights.size() == controls
                               && std::all_of(s.weights.begin(), s.weights.end(), [](double w) { return w > 0.0; })));
    return nurbs;
}

} // namespace

bool IsUsable(const Spline& s)
{
    return IsNurbs(s) || s.fits.size() >= 2;
}

namespace {

// The NURBS point at t in span k (knots[k] <= t < knots[k + 1]), de Boor's
// scheme over homogeneous points.
die::coord DeBoor(const Spline& s, size_t k, double t)
{
    const size_t p = static_cast<size_t>(s.degree);
    struct H {
        double x, y, w;
    };
    std::vector<H> d(p + 1);
    for (size_t j = 0; j <= p; ++j) {
        const size_t i = j + k - p;
        const double w = s.weights.empty() ? 1.0 : s.weights[i];
        d[j] = {s.controls[i].x * w, s.controls[i].y * w, w};
    }
    for (size_t r = 1; r <= p; ++r) {
        for (size_t j = p; j >= r; --j) {
            const size_t i = j + k - p;
            const double span = s.knots[i + p - r + 1] - s.knots[i];
            const double a = span > 0.0 ? (t - s.knots[i]) / span : 0.0;
            d[j] = {(1.0 - a) * d[j - 1].x + a * d[j].x, (1.0 - a) * d[j - 1].y + a * d[j].y,
                    (1.0 - a) * d[j - 1].w + a * d[j].w};
        }
    }
    return {d[p].x / d[p].w, d[p].y / d[p].w};
}

} // namespace

std::vector<die::coord> SplinePoints(const Spline& s, double millimetresPerUnit)
{
    std::vector<die::coord> points;
    const size_t controls = s.controls.size();
    const size_t p = static_cast<size_t>(s.degree);
    if (!IsNurbs(s)) {
        if (s.fits.size() >= 2)
            points = s.fits;
        // A closed one (70 bit 1) runs from its last fit point back to its first.
        if ((s.flags & 1) != 0 && points.size() >= 3 && points.back() != points.front())
            points.push_back(points.front());
        return points;
    }
    for (size_t k = p; k < controls; ++k) {
        const double a = s.knots[k], b = s.knots[k + 1];
        if (!(b > a))
            continue;
        // The span's curve lies in the hull of its degree + 1 control points.
        double reach = 0.0;
        for (size_t j = k - p + 1; j <= k; ++j)
            reach += die::distance(s.controls[j - 1], s.controls[j]);
        const double wanted = std::ceil(reach * std::fabs(millimetresPerUnit) / kSampleSpacing);
        // A spline of very many spans (a damaged or hostile file) keeps to
        // the fewest points per span once it has many: its memory stays in
        // proportion to the file.
        const bool dense = std::isfinite(wanted) && points.size() + kMostSamplesPerSpan <= kMostSplinePoints;
        const int n = dense ? static_cast<int>(std::clamp<double>(wanted, kSamplesPerSpan, kMostSamplesPerSpan))
                            : kSamplesPerSpan;
        for (int i = 0; i < n; ++i)
            points.push_back(DeBoor(s, k, a + (b - a) * i / n));
    }
    // The end: the last span's point at its upper knot.
    size_t last = controls - 1;
    while (last > p && !(s.knots[last + 1] > s.knots[last]))
        --last;
    const double t = s.knots[last + 1];
    // De Boor at the span's upper end (the limit from below).
    points.push_back(DeBoor(s, last, t));
    return points;
}

} // namespace dxf
