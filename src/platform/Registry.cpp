#include "platform/Registry.h"

#include "platform/FileSnapshot.h"
#include "platform/OwnedTempFolder.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <memory>
#include <optional>
#include <mutex>

namespace platform {
namespace {

QString g_path;

QString settingsKey(const QString& section, const QString& key)
{
    // QSettings treats '/' and '\' as group separators; keep the registry's
    // two levels whatever the names hold.
    QString s = section;
    QString k = key;
    s.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    k.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return s + QLatin1Char('/') + k;
}

// The profile kept open: a standards list of thousands of entries reads two
// values each, and QSettings parses a large file anew whenever it is opened.
//
// QSettings keeps every file it parsed, by name, for the whole process and
// parses it again only when its size or modification time differ, so a
// rewrite by another program that keeps both would go unseen. It therefore
// works on a private copy: the profile's bytes, as last read, under a name it
// has never parsed. The copy is renewed only when the profile itself changed
// (FileSnapshot), and every write of the copy is written back to the profile,
// which makes the folder and the file on a first run. A profile that does
// not exist stays unchanged until it appears. The copies live in a private
// temporary folder removed at exit, or by the next start after a crash
// (OwnedTempFolder).
class OpenProfile {
public:
    QSettings& settings()
    {
        const QString path = Registry::filePath();
        if (!settings_ || path_ != path || changed())
            open(path);
        return *settings_;
    }

    // After a write: the copy goes to the profile, and what is on disk now
    // is what the settings hold.
    bool written()
    {
        if (copy_ == path_)
            (void)QDir().mkpath(QFileInfo(path_).absolutePath()); // fails below if it could not be made
        settings_->sync();
        bool ok = settings_->status() == QSettings::NoError;
        if (ok && copy_ != path_) {
            // A profile that is there but could not be read is not replaced
            // by the few values written since.
            QFile copy(copy_);
            ok = !unread_.exists && copy.open(QIODevice::ReadOnly) && writeFileAtomically(path_, copy.readAll());
        }
        remember();
        return ok;
    }

private:
    bool changed()
    {
        return snapshot_.empty() ? FileStamp::of(path_) != unread_ : !snapshot_.current(path_);
    }

    void remember()
    {
        unread_ = snapshot_.take(path_) ? FileStamp() : FileStamp::of(path_);
    }

    void open(const QString& path)
    {
        settings_.reset();
        if (!copy_.isEmpty() && copy_ != path_)
            QFile::remove(copy_);
        path_ = path;
        remember();
        copy_ = freshCopy();
        settings_ = std::make_unique<QSettings>(copy_, QSettings::IniFormat);
    }

    // A new name for the copy of what the snapshot holds; the profile itself
    // when no private folder can be had (a rewrite that keeps the size and
    // the time then goes unseen, as it would in Qt alone).
    QString freshCopy()
    {
        if (!copies_)
            copies_.emplace();
        if (!copies_->isValid())
            return path_;
        const QString name = copies_->path() + QLatin1Char('/') + QString::number(++copyCount_) + QLatin1String(".ini");
        if (snapshot_.empty())
            return name; // nothing to copy: the settings start empty
        QFile copy(name);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(snapshot_.bytes()) != snapshot_.bytes().size())
            return path_;
        return name;
    }

    std::optional<OwnedTempFolder> copies_;
    int copyCount_ = 0;
    QString path_;
    QString copy_; // the file the settings work on
    std::unique_ptr<QSettings> settings_;
    FileSnapshot snapshot_;
    FileStamp unread_; // the profile as it was when it could not be read
};

std::mutex g_lock;
int g_batchDepth = 0; // guarded by g_lock

OpenProfile& openProfile()
{
    static OpenProfile profile;
    return profile;
}

QVariant readValue(const QString& section, const QString& key)
{
    const std::lock_guard lock(g_lock);
    return openProfile().settings().value(settingsKey(section, key));
}

bool writeValue(const QString& section, const QString& key, const QVariant& value)
{
    const std::lock_guard lock(g_lock);
    openProfile().settings().setValue(settingsKey(section, key), value);
    return g_batchDepth > 0 || openProfile().written();
}

} // namespace

QString Registry::filePath()
{
    return g_path.isEmpty() ? userConfigFolder() + QLatin1String("registry.ini") : g_path;
}

void Registry::setFilePath(const QString& path)
{
    g_path = path;
}

int Registry::getInt(const QString& section, const QString& key, int defaultValue)
{
    const QVariant v = readValue(section, key);
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
    const int value = v.toInt(&ok);
    return ok ? value : defaultValue;
}

QString Registry::getString(const QString& section, const QString& key, const QString& defaultValue)
{
    const QVariant v = readValue(section, key);
    return v.isValid() ? v.toString() : defaultValue;
}

bool Registry::getBinary(const QString& section, const QString& key, QByteArray& out)
{
    const QVariant v = readValue(section, key);
    if (!v.isValid())
        return false;
    out = v.toByteArray();
    return true;
}

bool Registry::contains(const QString& section, const QString& key)
{
    return readValue(section, key).isValid();
}

bool Registry::writeInt(const QString& section, const QString& key, int value)
{
    return writeValue(section, key, value);
}

bool Registry::writeString(const QString& section, const QString& key, const QString& value)
{
    return writeValue(section, key, value);
}

bool Registry::writeBinary(const QString& section, const QString& key, const QByteArray& value)
{
    return writeValue(section, key, value);
}

bool Registry::remove(const QString& section, const QString& key)
{
    const std::lock_guard lock(g_lock);
    openProfile().settings().remove(settingsKey(section, key));
    return g_batchDepth > 0 || openProfile().written();
}

RegistryBatch::RegistryBatch()
{
    const std::lock_guard lock(g_lock);
    ++g_batchDepth;
}

RegistryBatch::~RegistryBatch()
{
    // A batch left without commit() still writes what it holds; its caller
    // chose not to hear about a failure.
    (void)commit();
}

bool RegistryBatch::commit()
{
    if (!open_)
        return true;
    open_ = false;
    const std::lock_guard lock(g_lock);
    if (--g_batchDepth > 0)
        return true;
    return openProfile().written();
}

} // namespace platform
