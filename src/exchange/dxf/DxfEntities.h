#pragma once
// What the DXF reader does to an entity's values once the entity is read
// whole: texts with their formatting codes removed, and a spline's curve
// as points the spline element passes through.
#include "exchange/dxf/DxfBlock.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace dxf {

// An MTEXT's text without its formatting: font, height, width, colour and
// alignment switches (\f…; \H…; \C…; …), grouping braces, underline and
// overline switches go; "\P" (a new paragraph) becomes a line feed, where
// the reader starts a text element of its own; "\~" a blank, "\S a^b;"
// (stacked) "a/b", "\U+00B0" and "\M+cXXXX" their characters (as
// WithUnicodeCharacters), "\\", "\{" and "\}" their characters; then as
// PlainText.
QString PlainMText(const QString& text);
// The characters a file in a narrow code page writes as "\U+XXXX" (four
// hexadecimal digits) or, for those of a double-byte code page, as
// "\M+cXXXX" (the code page's number and the character's bytes) put in
// their places; every other backslash stays.
QString WithUnicodeCharacters(const QString& text);
// An MTEXT line cut at its blanks into lines of at most `characters`
// characters each, as the file's drawing wraps it at the width of its
// box; a word longer than that stands alone on its line. The line as it
// is when it fits or `characters` is not above 0.
QStringList WrapWords(const QString& line, double characters);
// A TEXT's control codes: "%%d" a degree sign, "%%c" a diameter sign (Ø,
// as typed and as the code page of a CF2 or plot file writes it),
// "%%p" a plus-minus sign, "%%%" a percent sign; "%%u" and "%%o" (underline
// and overline switches) go; "%%nnn" (three digits) is the character of
// that number in the Windows code page 1252 ("%%216" Ø).
QString PlainText(const QString& text);

// Whether the spline can be drawn: a degree of 1 to 10 with one knot more
// than control points and degree together, the knots never falling and
// spanning something, weights (when given) one per control point and
// positive; or else at least two fit points.
bool IsUsable(const Spline& spline);
// The points the spline element is made through: the NURBS evaluated at
// evenly spaced parameters in every knot span (both ends exact), at least
// kSamplesPerSpan of them and as many more as put them about
// kSampleSpacing mm apart along the span's control polygon (at most
// kMostSamplesPerSpan, and kSamplesPerSpan again for the spans after the
// first kMostSplinePoints points): the element's curve between two of its points
// leaves the NURBS by a part of the square of their distance, a millimetre
// for points 40 mm apart on a large curve. millimetresPerUnit is what a
// unit of the spline's coordinates comes to in the drawing. For a spline
// given by fit points only, those, and the first again at the end when the
// spline is closed.
inline constexpr int kSamplesPerSpan = 8;
inline constexpr int kMostSamplesPerSpan = 128;
inline constexpr std::size_t kMostSplinePoints = std::size_t{1} << 16;
inline constexpr double kSampleSpacing = 5.0;
std::vector<die::coord> SplinePoints(const Spline& spline, double millimetresPerUnit = 1.0);

} // namespace dxf
