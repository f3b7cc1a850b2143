/*
 * Reads a standard's four main dimensions (A, B, H, MatThick) from its bytes, with the file's tag
 * choosing how. For a drawing file, the code reads the header, steps past the extents, loads the
 * variable table and evaluates the four variables. For a standard-table file, it parses the table
 * and takes its fields. Any other tag gives nothing. The path variant reads the whole file, up to
 * kMaxFileBytes, first.
 */
#include "exchange/native/StandardDimensions.h"

#include "exchange/native/NativeDrawing.h"
#include "exchange/native/StandardTable.h"
#include "formula/FormulaTable.h"
#include "platform/BinaryStream.h"
#include "platform/FileStart.h"

namespace native {
namespace {

// A standard's drawing is far smaller; a larger file is not read.
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;

std::optional<MainDimensions> FromDrawing(QByteArrayView bytes)
{
    platform::BinaryReader in(bytes);
    (void)in.readInt32(); // the tag
    QString identification;
    int32_t version = 0;
    if (!ReadHeader(in, identification, version, nullptr))
        return std::nullopt;
    // The extents are read only to reach the variable table behind them; their values are dropped.
    for (int i = 0; i < 4; ++i)
        (void)in.readDouble(); // the extents
    FormulaTable variables;
    if (!in.ok() || !variables.Load(in))
        return std::nullopt;
    return MainDimensions{variables.Evaluate(QStringLiteral("A")), variables.Evaluate(QStringLiteral("B")),
                                    variables.Evaluate(QStringLiteral("H")),
                                    variables.Evaluate(QStringLiteral("MatThick"))};
}

} // namespace

std::optional<MainDimensions> ReadStandardDimensions(QByteArrayView bytes, bool* extended)
{
    const std::optional<int32_t> tag = ReadTag(bytes);
    // This is set before the tag is compared, so it is false for a drawing file and for an
    // unreadable tag alike.
    if (extended)
        *extended = tag == kStandardTag;
    if (tag == kDrawingTag)
        return FromDrawing(bytes);
    if (tag == kStandardTag) {
        SpecStandardTable table;
        if (!table.Read(bytes, nullptr))
            return std::nullopt;
        return MainDimensions{table.A, table.B, table.H, table.MatThick};
    }
    return std::nullopt;
}

std::optional<MainDimensions> ReadStandardDimensionsFile(const QString& path, bool* extended)
{
    QByteArray bytes;
    QString error;
    // An empty path gives nothing without a read; a failed read's error text is discarded.
    if (path.isEmpty() || !platform::readWholeFile(path, kMaxFileBytes, u"standard", bytes, error))
        return std::nullopt;
    return ReadStandardDimensions(bytes, extended);
}

} // namespace native
