/*
 * Keeps name/file records in a vector and mirrors them to the registry. Load rebuilds the vector
 * from the stored count and the indexed values, and Save writes them back inside one batch. Add,
 * Set and Remove change only the vector, so an edit reaches the registry only through a later
 * Save.
 */
#include "options/StandardsList.h"

#include "platform/CFormat.h"
#include "platform/Registry.h"

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Standards");
const QString kNames = QStringLiteral("Standards\\StdNames");
const QString kFiles = QStringLiteral("Standards\\FileNames");

} // namespace

void StandardsList::Load()
{
    records_.clear();
    // A negative stored count gives a negative n, so the loop reads nothing.
    const int n = std::min(platform::Registry::getInt(kSection, QStringLiteral("AMOUNT"), 0), kMaxCount);
    for (int i = 0; i < n; ++i) {
        // Record i is always stored under "std" plus i ("std0", "std1"), as Save writes it, so
        // indices round-trip.
        const QString value = platform::cformat("std%d", i);
        Add(platform::Registry::getString(kNames, value, value), platform::Registry::getString(kFiles, value, value));
    }
}

bool StandardsList::Save() const
{
    // The writes of a batch succeed; its commit says whether the file was written.
    platform::RegistryBatch batch;
    (void)platform::Registry::writeInt(kSection, QStringLiteral("AMOUNT"), Count());
    for (int i = 0; i < Count(); ++i) {
        const QString value = platform::cformat("std%d", i);
        (void)platform::Registry::writeString(kNames, value, At(i).name);
        (void)platform::Registry::writeString(kFiles, value, At(i).file);
    }
    return batch.commit();
}

int StandardsList::Add(const QString& name, const QString& file)
{
    records_.push_back({name, file});
    return Count() - 1;
}

bool StandardsList::Set(int i, const QString& name, const QString& file)
{
    if (i < 0 || i >= Count())
        return false;
    records_[std::size_t(i)] = {name, file};
    return true;
}

void StandardsList::Remove(int i)
{
    if (i < 0 || i >= Count())
        return;
    // When i is already the last index, no move is needed and pop_back alone removes it.
    if (i != Count() - 1)
        records_[std::size_t(i)] = std::move(records_.back());
    records_.pop_back();
}
