/*
 * Path helpers: the extension is what follows the last dot after the last '\' or '/'; an
 * all-capitals path is lowered, the autosave and save paths are built from these, and an extension
 * is checked against the suffixes of the exchange format table.
 */
#include "document/DocumentPaths.h"

#include "exchange/FormatTable.h"

#include <algorithm>

namespace docpath {

namespace {

qsizetype ExtensionStart(const QString& path)
{
    const qsizetype folder = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot inside a folder name gives no extension: "D:\Dies.v2\Box" has its dot before the last
    // '\', so the start is the path's size and the extension is empty.
    return dot > folder ? dot : path.size();
}

} // namespace

QString Extension(const QString& path)
{
    return path.mid(ExtensionStart(path));
}

QString WithoutExtension(const QString& path)
{
    return path.left(ExtensionStart(path));
}

QString MakePretty(const QString& path)
{
    for (const QChar c : path) {
        if (c.isLower())
            return path;
    }
    return path.toLower();
}

QString AutosaveName(const QString& path)
{
    const QString pretty = MakePretty(path);
    return WithoutExtension(pretty) + QStringLiteral("_tmp") + Extension(pretty);
}

QString SavePath(const QString& path)
{
    const QString pretty = MakePretty(path);
    // A path that has an extension is returned as given, not lowered.
    return Extension(pretty).isEmpty() ? pretty + QStringLiteral(".n") : path;
}

bool IsForeignDrawing(const QString& path)
{
    // The names other programs' formats go by (the program's own formats
    // are known by their content and have none).
    const QString extension = Extension(path).toLower();
    for (const exchange::Format& format : exchange::Formats()) {
        for (const char* suffix : format.suffixes) {
            // Only the extension is lowered, so each suffix is matched exactly as the table writes
            // it.
            if (extension == u'.' + QLatin1String(suffix))
                return true;
        }
    }
    return false;
}

} // namespace docpath
