/*
 * Holds the layout optimisation dialog's logic: editing the paper table, storing results and
 * building the result list. The paper list is edited in place through the `sizes` reference in
 * `PaperSizes`, so every add or delete reaches the caller's table. `Optimise` and `OptimiseAll`
 * add results to the `LayoutStore`. `Rows` reads them back and computes each result's fit once
 * with `LayoutGrid`, caching it in `fits_` by result address. `FitOf` and `Load` only see fits
 * that this cache holds, so `Rows` must list a result before it can be loaded.
 */
#include "forms/layout/LayoutOptimisation.h"

#include "platform/CFormat.h"
#include "section/LayoutStore.h"

#include <algorithm>
#include <cmath>

namespace dlg {

// `papers_` keeps referring to the caller's deque after the move, because `sizes` is a reference
// member.
LayoutOptimisation::LayoutOptimisation(LayoutStore& store, const Section& section, PaperSizes papers)
    : store_(store), grid_(section), papers_(std::move(papers))
{
}

QString LayoutOptimisation::PaperEntryText(const std::pair<double, double>& size, const std::optional<QString>& name)
{
    // The casts truncate, so a side of 210.9 shows as "210".
    QString text = platform::cformat("%d x %d", static_cast<int>(size.first), static_cast<int>(size.second));
    if (name)
        text += QStringLiteral("  (") + *name + QLatin1Char(')');
    return text;
}

std::vector<QString> LayoutOptimisation::PaperEntries() const
{
    std::vector<QString> entries;
    for (const auto& size : papers_.sizes)
        entries.push_back(PaperEntryText(size, papers_.name ? papers_.name(size) : std::nullopt));
    return entries;
}

std::optional<int> LayoutOptimisation::AddPaper(const QString& first, const QString& second)
{
    const int a = platform::wtoi(first);
    const int b = platform::wtoi(second);
    if (a <= 0 || b <= 0 || a > kMaxPaperSide || b > kMaxPaperSide)
        return std::nullopt;
    // The longer side always comes first, so typing "210", "297" or "297", "210" both give (297,
    // 210) and find the same entry.
    const std::pair<double, double> size{std::max(a, b), std::min(a, b)};
    const auto known = std::find(papers_.sizes.begin(), papers_.sizes.end(), size);
    if (known != papers_.sizes.end())
        return static_cast<int>(known - papers_.sizes.begin());
    papers_.sizes.push_back(size);
    return static_cast<int>(papers_.sizes.size()) - 1;
}

bool LayoutOptimisation::DeletePaper(int index)
{
    if (index < 0 || index >= static_cast<int>(papers_.sizes.size()))
        return false;
    // Every later entry moves down one place, so indices handed out earlier for those entries no
    // longer match.
    papers_.sizes.erase(papers_.sizes.begin() + index);
    return true;
}

bool LayoutOptimisation::Optimise(const SavedLayout* layout, std::optional<int> paperIndex)
{
    if (!layout || !paperIndex || *paperIndex < 0 || *paperIndex >= static_cast<int>(papers_.sizes.size()))
        return false;
    // Table pairs are (longer, shorter), so the first result is the landscape one.
    const auto [longer, shorter] = papers_.sizes[static_cast<std::size_t>(*paperIndex)];
    // When the first result is refused, nothing is stored and the second is not tried.
    if (!store_.AddResult(layout, longer, shorter))
        return false;
    // A 297 x 210 paper gives two results, (297, 210) and (210, 297); a 250 x 250 paper gives only
    // one.
    if (longer != shorter)
        (void)store_.AddResult(layout, shorter, longer); // the layout is held: the first one was stored
    return true;
}

bool LayoutOptimisation::OptimiseAll(std::optional<int> paperIndex)
{
    std::vector<const SavedLayout*> layouts;
    store_.GetLayouts(layouts);
    // An empty store returns false before the paper index is even checked.
    if (layouts.empty() || !paperIndex || *paperIndex < 0 || *paperIndex >= static_cast<int>(papers_.sizes.size()))
        return false;
    for (const SavedLayout* layout : layouts)
        (void)Optimise(layout, paperIndex); // checked above
    return true;
}

std::vector<LayoutResultRow> LayoutOptimisation::Rows()
{
    std::vector<const LayoutResult*> results;
    store_.GetResults(results);
    std::vector<LayoutResultRow> rows;
    rows.reserve(results.size());
    for (const LayoutResult* result : results) {
        // A fit is computed only the first time its result is listed; later calls reuse it.
        auto it = fits_.find(result);
        if (it == fits_.end())
            it = fits_.emplace(result, grid_.Compute(*result->layout, result->width, result->height)).first;
        // A result that does not fit shows "-" as its spare.
        rows.push_back({result, result->layout->name, PaperColumnText(result->width, result->height),
                        BestFitText(it->second), it->second.fits ? SpareText(it->second.freeFraction)
                                                              : QStringLiteral("-")});
    }
    return rows;
}

std::optional<LayoutFit> LayoutOptimisation::FitOf(const LayoutResult* result) const
{
    // This finds nothing until `Rows` has listed the result.
    const auto it = fits_.find(result);
    if (it == fits_.end())
        return std::nullopt;
    return it->second;
}

bool LayoutOptimisation::DeleteResult(const LayoutResult* result)
{
    // When the store refuses, the cached fit is left as it is.
    if (!store_.RemoveResult(result))
        return false;
    // A later result may be made at the same address: its fit is its own.
    fits_.erase(result);
    return true;
}

bool LayoutOptimisation::DeleteLayout(const SavedLayout* layout)
{
    return store_.RemoveLayout(layout);
}

std::optional<ChosenLayoutResult> LayoutOptimisation::Load(const LayoutResult* result) const
{
    // A null result yields none without a lookup.
    const std::optional<LayoutFit> fit = result ? FitOf(result) : std::nullopt;
    if (!fit)
        return std::nullopt;
    return ChosenLayoutResult{result, *fit};
}

QString LayoutOptimisation::PaperColumnText(double width, double height) const
{
    QString text = platform::cformat("%.0f x %.0f ", width, height);
    std::optional<QString> name;
    if (papers_.name)
        name = papers_.name({std::max(width, height), std::min(width, height)});
    // An unnamed size reads "297 x 210 mm"; a named one reads "297 x 210 (name)".
    return text + (name ? QStringLiteral("(") + *name + QLatin1Char(')') : QStringLiteral("mm"));
}

QString LayoutOptimisation::BestFitText(const LayoutFit& fit)
{
    // A sheet narrower or lower than the design holds no copy at all.
    const int across = fit.fits ? fit.lastX + 1 : 0;
    const int down = fit.fits ? fit.lastY + 1 : 0;
    // `lastX` 2 and `lastY` 3 give "12 (3 x 4)".
    return platform::cformat("%d (%d x %d)", across * down, across, down);
}

QString LayoutOptimisation::SpareText(double fraction)
{
    const double percent = fraction * 100.0;
    // 99.95% shows as "100%".
    if (std::abs(percent - 100.0) <= 0.1)
        return QStringLiteral("100%");
    // "More than": the whole per cent below, never one rounded up past the
    // part that is spare (43.5% is more than 43%, not more than 44%); a
    // whole per cent worked out a hair below itself stays whole.
    if (percent > 0.0)
        return platform::cformat(">%.0f%%", std::floor(percent + 1e-6));
    // A zero or negative fraction shows "-".
    return QStringLiteral("-");
}

} // namespace dlg
