/*
 * Builds the rule length report's texts from the document and the line type table, without any
 * widgets. The caller sets the public filters (layer, ptgText, showAll) and then calls
 * Recalculate. Recalculate measures the extents of one layout and of all instances, then sums rule
 * lengths per display line type over the chosen sections, then rebuilds the rows. Everything it
 * writes lands in the public result fields.
 */
#include "forms/measure/LineLengthReport.h"

#include "document/MorvekDoc.h"
#include "linetype/LinetypeTable.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "section/Section.h"

#include <cmath>
#include <map>

namespace dlg {

namespace {

// There are 1000 mm in a metre, so 1000 × 1000 mm² make one m². A 1000 × 500 mm sheet gives 500000
// / 1e6 = 0.5 m2.
constexpr double kSquareMillimetresPerSquareMetre = 1000000.0;

QString Length(double mm)
{
    return platform::cformat("%6.3f mm", mm);
}

struct Size {
    double width = 0.0;
    double height = 0.0;
};

Size ExtentsOf(const CMorvekDoc& doc, bool allInstances)
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    doc.GetDrawing().GetExtents(left, top, right, bottom, allInstances, false);
    // fabs keeps width and height positive whichever corner the extents return as larger.
    return {std::fabs(right - left), std::fabs(top - bottom)};
}

QString SizeText(const Size& size)
{
    // The translated kTextSize text is the printf format itself, and it must take width first,
    // then height.
    return platform::cformat(Translate(LineLengthReport::kTextSize).toUtf8().constData(), size.width, size.height);
}

} // namespace

LineLengthReport::LineLengthReport(const CMorvekDoc& doc, const LinetypeTable& linetypes)
    : ptgText(Translate(kTextAllPtg)), doc_(doc), linetypes_(linetypes)
{
}

QStringList LineLengthReport::LayerItems() const
{
    QStringList items{Translate(kTextAllLayers)};
    for (int i = 0; i < doc_.GetDrawing().GetSectionCount(); ++i)
        items.append(doc_.GetDrawing().GetSection(i)->getName());
    return items;
}

QStringList LineLengthReport::PtgItems()
{
    QStringList items{Translate(kTextAllPtg)};
    for (int ptg = 0; ptg <= kHighestPtgItem; ++ptg)
        items.append(platform::cformat("%d", ptg));
    return items;
}

std::optional<double> LineLengthReport::PtgFilter() const
{
    // The combo's text is compared with the translated "all" text, so typing that exact text also
    // means every ptg.
    if (ptgText == Translate(kTextAllPtg))
        return std::nullopt;
    // A comma typed for the decimal sign is the point: 1,5 is 1.5 pt.
    QString text = ptgText;
    text.replace(u',', u'.');
    // A text with no leading number, such as "abc", filters nothing, the same as the "all" item.
    if (platform::leadingNumberLength(text) == 0)
        return std::nullopt;
    return platform::wtof(text);
}

QString LineLengthReport::KindText(int kind)
{
    // ToText names single kinds only; a display kind is never listed here.
    return LinetypeTable::ToText(kind, 0);
}

void LineLengthReport::Recalculate()
{
    const Size one = ExtentsOf(doc_, false);
    const Size all = ExtentsOf(doc_, true);
    extentsOne = SizeText(one);
    extentsAll = SizeText(all) + platform::cformat(" (%.3f m2)", all.width * all.height / kSquareMillimetresPerSquareMetre);

    std::map<int, QString> names;
    linetypes_.ListNames(names, LinetypeKind::Display);
    std::map<int, double> lengths;
    const std::optional<double> ptg = PtgFilter();
    double sum = 0.0;
    // The chosen item decides, not its text: a layer may share its name
    // with another or with the "all layers" item.
    for (int i = 0; i < doc_.GetDrawing().GetSectionCount(); ++i) {
        // With layer 0 every section counts; layer 3 takes only section index 2.
        if (layer != 0 && layer != i + 1)
            continue;
        const Section* section = doc_.GetDrawing().GetSection(i);
        // The grand total comes from the section's -1 query, separately from the per-type lengths
        // added below.
        sum += section->GetRuleLength(-1, ptg);
        for (const auto& [number, name] : names)
            lengths[number] += section->GetRuleLength(number, ptg);
    }
    total = Length(sum);

    rows.clear();
    for (const auto& [number, name] : names) {
        // lengths[] inserts 0 for a type no section added to, for example when the layer lies
        // beyond the section count.
        const double length = lengths[number];
        // A type with no rule is listed only with showAll, and then with an empty length text.
        if (!showAll && length == 0.0)
            continue;
        const Linetype* record = linetypes_.Find(number);
        rows.push_back({number, name, KindText(record ? record->kind : 0), length != 0.0 ? Length(length) : QString()});
    }
    // A text that named no ptg is replaced by the "all" text, so the combo shows what was
    // measured.
    if (!ptg)
        ptgText = Translate(kTextAllPtg);
}

} // namespace dlg
