/*
 * Reads the four catalogue paths from the options' "Standards" section when constructed and keeps
 * them per row. Browse lets the options' chooser store a file, then reads that row back, so the
 * cached path matches the profile.
 */
#include "forms/options/CatalogPaths.h"

#include "options/Options.h"

namespace dlg {
namespace {

const QString kSection = QStringLiteral("Standards");
const QString kFilter = QStringLiteral("Standard Information Files (*.sif)|*.sif|All Files (*.*)|*.*||");
// The keys are indexed by row, in the same order as the page's rows.
constexpr const char16_t* kKeys[kCatalogPathCount] = {u"FEFCO", u"ECMA", u"HOLDER", u"EUROHOLE"};

} // namespace

CatalogPaths::CatalogPaths(COptions& options) : options_(options)
{
    Load();
}

QString CatalogPaths::Key(int row)
{
    // A row outside 0 to 3 gives an empty key.
    return row >= 0 && row < kCatalogPathCount ? QString::fromUtf16(kKeys[row]) : QString();
}

void CatalogPaths::Load()
{
    for (int row = 0; row < kCatalogPathCount; ++row)
        paths_[std::size_t(row)] = options_.ReadRegistryString(kSection, Key(row));
}

bool CatalogPaths::Browse(int row)
{
    // Rows are range-checked before Key is used. A failed or cancelled choice leaves the cached
    // path as it was.
    if (row < 0 || row >= kCatalogPathCount || !options_.BrowsePath(kSection, Key(row), false, kFilter))
        return false;
    paths_[std::size_t(row)] = options_.ReadRegistryString(kSection, Key(row));
    return true;
}

} // namespace dlg
