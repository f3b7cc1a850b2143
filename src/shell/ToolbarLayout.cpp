/*
 * Reads and writes the toolbar layout as one string per toolbar key in the Toolbars section of a
 * profile file. Read uses the user's file when it opens and holds that section, and otherwise the
 * defaults file. Write always goes to the user's file, so a layout read from the defaults is saved
 * as the user's own.
 */
#include "shell/ToolbarLayout.h"

#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "support/ResolvePath.h"

#include <QFile>

namespace shell {
namespace {
constexpr qsizetype kMaxValueLength = 1023;

QString Section()
{
    return QStringLiteral("Toolbars");
}

bool HoldsLayout(const QString& path)
{
    return platform::getPrivateProfileSectionNames(path).contains(Section(), Qt::CaseInsensitive);
}
} // namespace

QStringList ToolbarLayout::Keys()
{
    // Two fixed keys plus Toolbar_1 to Toolbar_N, one key per user toolbar.
    QStringList keys{QStringLiteral("Main"), QStringLiteral("Construct")};
    for (int i = 1; i <= kUserToolbarCount; ++i)
        keys.append(QStringLiteral("Toolbar_%1").arg(i));
    return keys;
}

QString ToolbarLayout::UserFile()
{
    return ResolvePath(QStringLiteral("Config\\toolbar.cfg"));
}

QString ToolbarLayout::DefaultsFile()
{
    return ResolvePath(QStringLiteral("Defaults\\toolbar.ini"));
}

ToolbarLayout ToolbarLayout::Read()
{
    QString path = UserFile();
    QFile user(platform::localPath(path));
    // A user's file without the layout's section (left empty by a full disk
    // or a crash) is as unreadable as a missing one.
    if (!user.open(QIODevice::ReadOnly) || !HoldsLayout(path))
        path = DefaultsFile();
    ToolbarLayout layout;
    for (const QString& key : Keys())
        layout.values_[key] =
            platform::getPrivateProfileString(Section(), key, QStringLiteral("0"), path).left(kMaxValueLength);
    return layout;
}

bool ToolbarLayout::Write() const
{
    bool written = true;
    for (const QString& key : Keys())
        written = platform::writePrivateProfileString(Section(), key, Get(key), UserFile()) && written;
    return written;
}

QString ToolbarLayout::Get(const QString& key) const
{
    const auto it = values_.find(key);
    return it == values_.end() ? QStringLiteral("0") : it->second;
}

} // namespace shell
