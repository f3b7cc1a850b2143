/*
 * Holds the standard catalogue as a flat list of entries, each naming its folder by index, and
 * reads and writes it in a binary form: a count, then per entry the parent, three wide strings and
 * the type. Read and AddEntry both require a parent to be -1 or an earlier entry that is a folder,
 * so a folder always comes before what it holds. RemoveEntry, MoveEntry and SortEntries rely on
 * that order and renumber parent indexes whenever positions change. LoadSif and SaveSif move the
 * whole list between a file and these byte forms.
 */
#include "standards/StandardCatalogue.h"

#include "platform/BinaryStream.h"
#include "platform/FileStart.h"
#include "platform/TextFile.h"

#include <utility>

namespace {

// A parent, three empty texts and a type.
constexpr qsizetype kMinEntryBytes = 5 * 4;

// Stores the reason only when the caller gave somewhere to put it, and returns false so a caller
// can return its result directly.
bool Fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// A type is any value from Standard to ExtendedStandard inclusive.
bool IsType(int type)
{
    return type >= CatalogueEntry::Standard && type <= CatalogueEntry::ExtendedStandard;
}

} // namespace

// Parses into a local list and replaces entries_ only when the whole input parsed with no bytes
// left over; on any failure entries_ is unchanged and error gets the reader's message.
bool StandardCatalogue::Read(QByteArrayView bytes, QString* error)
{
    platform::BinaryReader in(bytes);
    // The smallest entry size and kMaxEntries are given to readCount as bounds before the count is
    // used to reserve memory.
    const int32_t count = in.readCount(kMinEntryBytes, kMaxEntries);
    std::vector<CatalogueEntry> entries;
    entries.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count && in.ok(); ++i) {
        CatalogueEntry e;
        e.parent = in.readInt32();
        e.name = in.readWString();
        e.file = in.readWString();
        e.bitmap = in.readWString();
        e.type = in.readInt32();
        // A short read leaves the entry incomplete: stopping here keeps it out of the checks
        // below.
        if (!in.ok())
            break;
        // The tree is built in file order: a folder must come before what
        // it holds.
        if (e.parent < -1 || e.parent >= i)
            in.fail(QStringLiteral("entry %1 names %2 as its folder, which is not an earlier entry").arg(i).arg(e.parent));
        else if (e.parent >= 0 && entries[static_cast<size_t>(e.parent)].type != CatalogueEntry::Folder)
            in.fail(QStringLiteral("entry %1 lies under entry %2, which is no folder").arg(i).arg(e.parent));
        else if (!IsType(e.type))
            in.fail(QStringLiteral("entry %1 has the unknown type %2").arg(i).arg(e.type));
        // An entry that failed a check is still pushed, which keeps entries.size() equal to i so
        // the parent lookup above stays in range; the failed reader ends the loop and the function
        // returns before entries_ is touched.
        entries.push_back(std::move(e));
    }
    // Trailing bytes count as damage, so input is accepted only when the count matches its content
    // exactly.
    if (in.ok() && !in.atEnd())
        in.fail(QStringLiteral("%1 bytes after the last entry").arg(in.remaining()));
    if (!in.ok())
        return Fail(error, QStringLiteral("damaged standard catalogue: %1").arg(in.error()));
    entries_ = std::move(entries);
    return true;
}

// Fields go out in the order Read expects, so the result reads back into the same list.
QByteArray StandardCatalogue::Write() const
{
    platform::BinaryWriter out;
    out.writeInt32(GetCount());
    for (const CatalogueEntry& e : entries_) {
        out.writeInt32(e.parent);
        out.writeWString(e.name);
        out.writeWString(e.file);
        out.writeWString(e.bitmap);
        out.writeInt32(e.type);
    }
    return out.take();
}

bool StandardCatalogue::LoadSif(const QString& path, QString* error)
{
    // A thousand entries of three long paths stay far below this.
    constexpr qint64 kMaxBytes = qint64(64) << 20;
    QByteArray bytes;
    // The size cap applies before any byte is parsed; a failed read passes its reason through as
    // the error.
    if (QString reason; !platform::readWholeFile(path, kMaxBytes, u"standard catalogue", bytes, reason))
        return Fail(error, reason);
    return Read(bytes, error);
}

bool StandardCatalogue::SaveSif(const QString& path, QString* error) const
{
    return platform::writeFileAtomically(path, Write(), error);
}

// Keeps the same rules as Read, so a list built here writes out as a catalogue Read accepts.
// Returns the new index, or -1 with nothing added; with 3 entries, parent 3 is refused because it
// would be the new entry itself.
int StandardCatalogue::AddEntry(const QString& name, const QString& file, const QString& bitmap, int parent, int type)
{
    if (GetCount() >= kMaxEntries || !IsType(type) || parent < -1 || parent >= GetCount()
        || (parent >= 0 && Entry(parent).type != CatalogueEntry::Folder))
        return -1;
    entries_.push_back({parent, name, file, bitmap, type});
    return GetCount() - 1;
}

// Changes the texts only: parent and type stay, so the tree's shape is untouched.
bool StandardCatalogue::ModifyEntry(int n, const QString& name, const QString& file, const QString& bitmap)
{
    if (n < 0 || n >= GetCount())
        return false;
    CatalogueEntry& e = entries_[static_cast<size_t>(n)];
    e.name = name;
    e.file = file;
    e.bitmap = bitmap;
    return true;
}

// Removes entry n and everything under it, then renumbers the survivors' parents.
void StandardCatalogue::RemoveEntry(int n)
{
    if (n < 0 || n >= GetCount())
        return;
    // Everything below n comes after it: one pass finds the subtree.
    std::vector<bool> removed(entries_.size(), false);
    removed[static_cast<size_t>(n)] = true;
    for (size_t i = static_cast<size_t>(n) + 1; i < entries_.size(); ++i) {
        const int parent = entries_[i].parent;
        // One forward pass suffices because a parent always precedes its children. Example:
        // parents [-1,0,1,-1], removing 0, marks 1 and 2, and entry 3 ends at position 0.
        removed[i] = parent >= 0 && removed[static_cast<size_t>(parent)];
    }
    std::vector<int> newPosition(entries_.size(), -1);
    std::vector<CatalogueEntry> kept;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (removed[i])
            continue;
        newPosition[i] = static_cast<int>(kept.size());
        kept.push_back(std::move(entries_[i]));
    }
    // A kept entry's parent was kept too, so newPosition never yields -1 here.
    for (CatalogueEntry& e : kept) {
        if (e.parent >= 0)
            e.parent = newPosition[static_cast<size_t>(e.parent)];
    }
    entries_ = std::move(kept);
}

// Swaps entry n with its nearest earlier (Up) or later entry of the same parent, then re-sorts and
// returns n's final index; without such a sibling nothing is swapped but the list is still sorted.
int StandardCatalogue::MoveEntry(int n, Direction direction)
{
    if (n < 0 || n >= GetCount())
        return n;
    const int parent = Entry(n).parent;
    int sibling = -1;
    if (direction == Direction::Up) {
        for (int i = n - 1; i >= 0 && sibling < 0; --i) {
            if (Entry(i).parent == parent)
                sibling = i;
        }
    } else {
        for (int i = n + 1; i < GetCount() && sibling < 0; ++i) {
            if (Entry(i).parent == parent)
                sibling = i;
        }
    }
    if (sibling < 0)
        return SortEntries()[static_cast<size_t>(n)];
    // After the swap a child may stand before its folder; SortEntries restores parent-before-child
    // order.
    std::swap(entries_[static_cast<size_t>(n)], entries_[static_cast<size_t>(sibling)]);
    // Children follow their folders to the folders' new positions.
    for (CatalogueEntry& e : entries_) {
        if (e.parent == n)
            e.parent = sibling;
        else if (e.parent == sibling)
            e.parent = n;
    }
    // The moved entry now sits at sibling, so newPosition[sibling] is where it ends up.
    return SortEntries()[static_cast<size_t>(sibling)];
}

// Reorders breadth-first: every root in its current order, then each listed entry's children
// appended in turn; returns the new position of each old index. Example: parents [-1,0,-1] give
// order [0,2,1], so entry 1 moves to 2.
std::vector<int> StandardCatalogue::SortEntries()
{
    const size_t count = entries_.size();
    std::vector<std::vector<int>> children(count);
    std::vector<int> order;
    order.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const int parent = entries_[i].parent;
        // A parent outside the list makes the entry a root rather than being indexed.
        if (parent >= 0 && static_cast<size_t>(parent) < count)
            children[static_cast<size_t>(parent)].push_back(static_cast<int>(i));
        else
            order.push_back(static_cast<int>(i));
    }
    for (size_t k = 0; k < order.size(); ++k) {
        for (int child : children[static_cast<size_t>(order[k])])
            order.push_back(child);
    }
    // A cycle of parents leaves its entries out of order, so the sizes differ.
    Q_ASSERT(order.size() == count); // the parents form a tree
    std::vector<int> newPosition(count, -1);
    for (size_t k = 0; k < order.size(); ++k)
        newPosition[static_cast<size_t>(order[k])] = static_cast<int>(k);
    std::vector<CatalogueEntry> sorted;
    sorted.reserve(count);
    for (int old : order) {
        CatalogueEntry e = std::move(entries_[static_cast<size_t>(old)]);
        if (e.parent >= 0)
            e.parent = newPosition[static_cast<size_t>(e.parent)];
        sorted.push_back(std::move(e));
    }
    entries_ = std::move(sorted);
    return newPosition;
}
