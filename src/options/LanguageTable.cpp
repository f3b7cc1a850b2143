/*
 * Collects translated texts from the language files named by set0 and set1 in the profile's
 * "language" section. Each text is stored under a numeric section id or a section name. For each
 * entry only the text of the best-ranked language in the comma-separated "order" list is kept.
 * AddFile and SetOrder only mark the table stale, and the next Translate, TranslateKey or HasTexts
 * reloads every file. One table is installed as current through a scoped override. The free
 * Translate functions use it, falling back to "<id>" or the key itself.
 */
#include "options/LanguageTable.h"

#include "platform/CFormat.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "settings/ProfileStore.h"
#include "support/ResolvePath.h"
#include "support/TextTrim.h"

#include <QFile>

#include <algorithm>

#include <optional>

namespace {

constinit platform::Current<LanguageTable*> g_current{nullptr};

// The text of key in the store's current section, empty when absent.
QString SettingText(ProfileStore& settings, const QString& key)
{
    QString text;
    settings.GetString(key, text);
    return text;
}

// A language file's text: UTF-8 (or UTF-16 with its mark). A byte that is
// not UTF-8 (a Windows-1252 letter typed into the file) spoils its own letter
// only; the text reader would take the whole file for Windows-1252 then.
std::optional<QString> LanguageFileText(const QString& localPath)
{
    platform::TextLines lines;
    if (!lines.read(localPath, platform::TextEncoding::Utf8))
        return std::nullopt;
    // The file is read again raw only when the reader fell back to Windows-1252. A leading
    // byte-order mark is dropped before decoding.
    if (lines.encoding() != platform::TextEncoding::Windows1252)
        return lines.text();
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

bool IsLanguageId(const QString& name)
{
    // An empty name counts as an id, since the loop finds no character to reject.
    for (QChar c : name) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

LanguageTable::LanguageTable(ProfileStore& settings)
{
    settings.Load();
    settings.SelectSection(QStringLiteral("language"));
    // set0 is read before set1, and at equal priority a later file's text wins, so set1 overrides
    // set0.
    for (const QString& key : {QStringLiteral("set0"), QStringLiteral("set1")}) {
        const QString name = SettingText(settings, key);
        if (!name.isEmpty())
            AddFile(name);
    }
    SetOrder(SettingText(settings, QStringLiteral("order")));
}

void LanguageTable::AddFile(const QString& name)
{
    files_.append(ResolvePath(name));
    loaded_ = false;
}

void LanguageTable::ReloadOrder(ProfileStore& settings)
{
    SetOrder(SettingText(settings, QStringLiteral("order")));
}

void LanguageTable::SetOrder(const QString& order)
{
    priority_.clear();
    const QStringList codes = order.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A lower index is better: "de,en" gives de 0 and en 1. Codes missing from the list are
    // skipped when the files are read.
    for (int i = 0; i < codes.size(); ++i)
        priority_[codes[i]] = i;
    loaded_ = false;
}

void LanguageTable::Load()
{
    textsById_.clear();
    textsByKey_.clear();
    for (const QString& path : files_)
        ReadFile(path);
    loaded_ = true;
}

void LanguageTable::ReadFile(const QString& path)
{
    const std::optional<QString> text = LanguageFileText(platform::localPath(path));
    if (!text)
        return;
    Entry entry; // every file starts with no entry in force
    for (const QString& line : platform::splitLines(*text))
        ReadLine(support::Trim(line).toString(), entry);
}

void LanguageTable::ReadLine(const QString& line, Entry& entry)
{
    if (line.startsWith(QLatin1Char('['))) {
        const QString name = line.size() >= 2 ? line.mid(1, line.size() - 2) : QString();
        entry.isKey = !IsLanguageId(name);
        entry.key = entry.isKey ? name : QString();
        entry.id = entry.isKey ? -1 : platform::wtoi(name);
        return;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // eq is -1 without '=' and 0 when the line starts with it. Both cases are skipped, so a
    // language code is never empty.
    if (eq < 1)
        return;
    const auto code = priority_.find(line.left(eq));
    if (code == priority_.end())
        return;
    const QString text = line.mid(eq + 1);
    if (entry.isKey) {
        // The count is taken before operator[] creates the slot, so Offer knows whether the slot
        // is new.
        const bool isNew = !textsByKey_.count(entry.key);
        Offer(textsByKey_[entry.key], isNew, code->second, text);
    } else if (entry.id >= 0) {
        const bool isNew = !textsById_.count(entry.id);
        Offer(textsById_[entry.id], isNew, code->second, text);
    }
}

void LanguageTable::Offer(Text& slot, bool isNew, int priority, const QString& text)
{
    // A better or equally good language replaces the text.
    if (isNew || slot.priority >= priority)
        slot = Text{priority, text};
}

void LanguageTable::EnsureLoaded()
{
    if (!loaded_)
        Load();
}

QString LanguageTable::Translate(int id)
{
    EnsureLoaded();
    const auto it = textsById_.find(id);
    return it != textsById_.end() ? it->second.text : platform::cformat("<%d>", id);
}

QString LanguageTable::TranslateKey(const QString& key)
{
    EnsureLoaded();
    const auto it = textsByKey_.find(key);
    return it != textsByKey_.end() ? it->second.text : key;
}

bool LanguageTable::HasTexts(const QString& code)
{
    // A code outside the order list gives false without loading the files.
    const auto it = priority_.find(code);
    if (it == priority_.end())
        return false;
    EnsureLoaded();
    // A text of the language wins over every text of a later one, so the
    // language's texts are those kept with its priority.
    const auto ofCode = [&it](const auto& entry) { return entry.second.priority == it->second; };
    return std::any_of(textsById_.begin(), textsById_.end(), ofCode)
           || std::any_of(textsByKey_.begin(), textsByKey_.end(), ofCode);
}

LanguageTable* LanguageTable::Current()
{
    return g_current.Get();
}

platform::ScopedOverride<LanguageTable*> LanguageTable::Install(LanguageTable& table)
{
    return g_current.Override(&table);
}

QString Translate(int id)
{
    return LanguageTable::Current() ? LanguageTable::Current()->Translate(id) : platform::cformat("<%d>", id);
}

QString TranslateKey(const QString& key)
{
    return LanguageTable::Current() ? LanguageTable::Current()->TranslateKey(key) : key;
}

namespace {

const std::map<QString, int>& CurrentOrder()
{
    // The static empty map makes begin and end equal when no table is installed. Both iterators
    // come from one map only while the same table stays installed.
    static const std::map<QString, int> none;
    return LanguageTable::Current() ? LanguageTable::Current()->Priority() : none;
}

} // namespace

std::map<QString, int>::const_iterator LanguageOrderBegin()
{
    return CurrentOrder().begin();
}

std::map<QString, int>::const_iterator LanguageOrderEnd()
{
    return CurrentOrder().end();
}
