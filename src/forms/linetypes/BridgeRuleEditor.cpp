/*
 * Edits bridge rules on a working copy keyed by id, so `Add` and `Delete` never touch the options'
 * set until `Apply`. `SetRuleTable` fills the copy from the target set, and `SetDefaultValues`
 * loads the two defaults into the public fields. `Apply` rebuilds a `BridgeRuleSet` from the copy,
 * swaps it into the target, and writes the clamped defaults back through the stored pointers.
 */
#include "forms/linetypes/BridgeRuleEditor.h"

#include "platform/CFormat.h"

namespace dlg {

void BridgeRuleEditor::SetRuleTable(BridgeRuleSet* rules)
{
    // Setting a table throws away any earlier edits.
    rules_ = rules;
    working_.clear();
    if (!rules_)
        return;
    for (const BridgeRule& rule : *rules_)
        working_.emplace(rule.id, rule);
}

void BridgeRuleEditor::SetDefaultValues(double* perLengthValue, double* lengthValue)
{
    perLengthTarget_ = perLengthValue;
    lengthTarget_ = lengthValue;
    // Both pointers are needed; if either is null, the fields keep their values and `Apply` writes
    // no defaults.
    if (perLengthTarget_ && lengthTarget_) {
        perLength = *perLengthTarget_;
        length = *lengthTarget_;
    }
}

QString BridgeRuleEditor::Cell(const BridgeRule& rule, int column)
{
    switch (column) {
    case 0:
        // A kind outside the label table shows as empty text.
        return rule.kind >= 0 && rule.kind < int(kBridgeKindLabels.size())
                   ? kBridgeKindLabels[std::size_t(rule.kind)].toString()
                   : QString();
    case 1: return platform::cformat("%.2f", rule.minLength);
    case 2: return platform::cformat("%.2f", rule.maxLength);
    case 3: return platform::cformat("%d", rule.count);
    case 4: return platform::cformat("%.2f", rule.bridgeLength);
    default: return QString();
    }
}

std::optional<BridgeRuleEditor::Fields> BridgeRuleEditor::FieldsOf(int id) const
{
    const auto it = working_.find(id);
    if (it == working_.end())
        return std::nullopt;
    const BridgeRule& r = it->second;
    return Fields{r.minLength, r.maxLength, r.count, r.bridgeLength, r.kind};
}

bool BridgeRuleEditor::Add(const Fields& fields)
{
    // Written as a negated comparison so that a NaN length is rejected too.
    if (!(fields.maxLength > fields.minLength))
        return false;
    BridgeRule rule{0, fields.kind, fields.count, fields.bridgeLength, fields.minLength, fields.maxLength};
    // A count of 0 forces the bridge length to 0; a negative count, or bridges without a positive
    // length, are rejected.
    if (rule.count == 0)
        rule.bridgeLength = 0.0;
    else if (rule.count < 1 || !(rule.bridgeLength > 0.0))
        return false;
    // The walk stops at the first gap: with ids {1, 2, 4} it passes 1 and 2 and gives 3.
    int id = 1;
    for (auto it = working_.lower_bound(1); it != working_.end() && it->first == id; ++it)
        ++id;
    rule.id = id;
    working_.emplace(id, rule);
    return true;
}

void BridgeRuleEditor::Delete(int id)
{
    working_.erase(id);
}

double BridgeRuleEditor::DefaultValue(double value)
{
    return value > 0.0 ? value : 0.0;
}

bool BridgeRuleEditor::Apply()
{
    BridgeRuleSet rules;
    for (const auto& [id, rule] : working_)
        if (!rules.insert(rule).second)
            return false;
    // Without a target the rebuilt set is dropped, but the defaults are still written.
    if (rules_)
        rules_->swap(rules);
    if (perLengthTarget_ && lengthTarget_) {
        *perLengthTarget_ = DefaultValue(perLength);
        *lengthTarget_ = DefaultValue(length);
    }
    return true;
}

} // namespace dlg
