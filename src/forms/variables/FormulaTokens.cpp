/*
 * Supports the formula editor. Scan splits a formula into token spans, and Snap keeps selections
 * from cutting through a placeholder. The check functions warn or ask before a formula is
 * accepted, and FunctionEntries and VariableEntries build the insert menus with template text.
 * Names are recognised only when a variable table is given: ScanToken then uses a probe
 * FormulaVariable, built once per Scan, for keywords, and the table for variable names.
 * Placeholder marks the slots a template leaves for the user to fill.
 */
#include "forms/variables/FormulaTokens.h"

#include "formula/FormulaError.h"
#include "formula/FormulaParser.h"
#include "formula/FormulaTable.h"
#include "formula/FormulaVariable.h"
#include "options/LanguageTable.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace dlg::formulatokens {

QString Placeholder()
{
    return QStringLiteral("<INSERT>");
}

namespace {

bool IsComparisonPair(const QString& text, int b)
{
    // mid clips at the end of the text, so at the last character this holds one character and the
    // pair tests fail.
    const QStringView two = QStringView(text).mid(b, 2);
    if (two == u"<=" || two == u">=" || two == u"!=")
        return true;
    // A single comparison character as the last character of the text.
    return b == text.size() - 1 && FormulaVariable::IsComparisonChar(text[b]);
}

template <typename Accept>
int RunLength(const QString& text, int b, Accept accept)
{
    int e = b;
    while (e < text.size() && accept(text[e]))
        ++e;
    return e - b;
}

// One token at b: its kind and length, or kind 0 when nothing is recorded.
Token ScanToken(const QString& text, int b, const FormulaTable* table, const FormulaVariable* probe)
{
    const QChar c = text[b];
    // The placeholder is tested first, so its '<' and '>' are never taken as comparisons.
    if (QStringView(text).mid(b, kPlaceholderLength) == Placeholder())
        return {kPlaceholder, b, b + kPlaceholderLength};
    if (FormulaVariable::IsParenthesis(c))
        return {kParenthesis, b, b + 1};
    // '**' is tested before the single operator characters, so a power stays one two-character
    // token.
    if (QStringView(text).mid(b, 2) == u"**")
        return {kOperator, b, b + 2};
    if (FormulaVariable::IsOperatorChar(c))
        return {kOperator, b, b + 1};
    // Both tests give a one-character token, so for "<=" only '<' is recorded here and the next
    // character is scanned on its own.
    if (IsComparisonPair(text, b) || FormulaVariable::IsComparisonChar(c))
        return {kComparison, b, b + 1};
    if (FormulaVariable::IsNumberChar(c)) {
        // Blanks are taken into the run, so "1 000" is one token, and any blanks after a number
        // belong to it too.
        const int n = RunLength(text, b, [](QChar ch) { return FormulaVariable::IsNumberChar(ch) || ch.isSpace(); });
        return {kNumber, b, b + n};
    }
    // Without a table only symbols and numbers are recorded; name characters are then skipped one
    // at a time.
    if (table == nullptr)
        return {0, b, b};
    if (FormulaVariable::IsNameStartChar(c)) {
        const int n = RunLength(text, b, &FormulaVariable::IsNameStartChar);
        // Only the length the probe reports is taken, and the rest of the run is scanned again
        // from the token's end. Keywords are tried before variable names, so a keyword wins when
        // both match at b.
        const int keyword = probe->LeadingKeywordLength(QStringView(text).mid(b, n));
        if (keyword > 0)
            return {kFunction, b, b + keyword};
    }
    if (FormulaTable::IsNameChar(c)) {
        const int n = RunLength(text, b, &FormulaTable::IsNameChar);
        const int variable = table->LeadingVariableLength(text.mid(b, n));
        if (variable > 0)
            return {kVariable, b, b + variable};
    }
    return {0, b, b};
}

// The placeholder around p (p strictly inside it): its start, else none.
std::optional<int> PlaceholderAround(const QString& text, int p)
{
    if (p <= 0)
        return std::nullopt;
    // With placeholder length L, a match counts only when i < p < i + L. For a placeholder at 4, p
    // 7 gives 4, while p 4 gives none because the search starts at p - 1.
    const int i = static_cast<int>(text.lastIndexOf(u'<', p - 1));
    if (i < 0 || p >= i + kPlaceholderLength || QStringView(text).mid(i, kPlaceholderLength) != Placeholder())
        return std::nullopt;
    return i;
}

int SnapBoundary(const QString& text, int p, bool towardsEnd)
{
    const std::optional<int> i = PlaceholderAround(text, p);
    if (!i)
        return p;
    // A boundary inside a placeholder moves to its end when it was dragged forward, and to its
    // start otherwise.
    return towardsEnd ? *i + kPlaceholderLength : *i;
}

} // namespace

std::vector<Token> Scan(const QString& text, const FormulaTable* table)
{
    std::vector<Token> tokens;
    std::unique_ptr<FormulaVariable> probe;
    if (table != nullptr)
        probe = std::make_unique<FormulaVariable>(QString(), &table->Functions());
    int b = 0;
    while (b < text.size()) {
        const Token t = ScanToken(text, b, table, probe.get());
        // A token of kind 0 or of zero length advances one character, so the loop always ends.
        if (t.kind != 0 && t.end > t.start) {
            tokens.push_back(t);
            b = t.end;
        } else {
            ++b;
        }
    }
    return tokens;
}

int CheckParentheses(const QString& text)
{
    // The result is -1 as soon as a ')' has no open '(' (")(" gives -1), 1 when some '(' stays
    // open, and 0 when the text is balanced or empty.
    if (text.isEmpty())
        return 0;
    int count = 0;
    for (QChar c : text) {
        if (c == u'(')
            ++count;
        else if (c == u')')
            --count;
        if (count < 0)
            return -1;
    }
    return count > 0 ? 1 : 0;
}

int FormError(const QString& text)
{
    // A blank text returns 0 before any evaluation.
    if (text.trimmed().isEmpty())
        return 0;
    // The text is evaluated in a fresh table. Only the four codes about how the text is formed are
    // returned, and any other code gives 0.
    FormulaTable table;
    (void)table.Evaluate(text);
    const int error = table.LastError();
    using namespace FormulaError;
    const bool form = error == UnmatchedClose || error == UnclosedOpen || error == Malformed || error == OutOfMemory;
    return form ? error : 0;
}

bool FormOrSay(const QString& text)
{
    const int error = FormError(text);
    if (error == 0)
        return true;
    platform::warn(Translate(kTextFormError).arg(text).arg(error));
    return false;
}

bool CaretAfterValue(const QString& text)
{
    // Comments and blanks are removed first, so "2 ^ 3" and "2^3" are judged alike. The loop
    // starts at 1 because a leading '^' has nothing before it.
    const QString s = FormulaVariable::RemoveCommentsAndBlanks(text);
    for (qsizetype i = 1; i < s.size(); ++i) {
        if (s[i] != u'^')
            continue;
        // After an operator, "(" or a comparison the "^" is a sign, and after
        // a keyword it starts a branch: only a value before it is a fault.
        const QStringView before = QStringView(s).first(i);
        const QChar c = before.back();
        const bool sign = FormulaVariable::IsOperatorChar(c) || c == u'(' || FormulaVariable::IsComparisonChar(c)
                          || c == u'!';
        const bool branch = before.endsWith(u"then") || before.endsWith(u"else") || before.endsWith(u"if");
        // For example, "2^3" returns true at the '^', while "(^3" passes because '(' comes before
        // it.
        if (!sign && !branch)
            return true;
    }
    return false;
}

bool PowerOrSay(const QString& text)
{
    if (!CaretAfterValue(text))
        return true;
    platform::warn(Translate(kTextCaretNoPower).arg(text));
    return false;
}

QStringList UnknownNames(const QString& text, const FormulaTable& table)
{
    QStringList unknown;
    // Names come from the parsed program's references. Each one missing from the table is listed
    // once, in the order it first appears.
    for (const FormulaReference& reference : ParseFormula(text, table.Functions()).program.references) {
        if (!table.Exists(reference.name) && !unknown.contains(reference.name))
            unknown << reference.name;
    }
    return unknown;
}

bool TakeUnknownNames(const QStringList& names)
{
    // An empty list is accepted without asking.
    return names.isEmpty()
           || platform::ask(Translate(kTextUnknownNames).arg(names.join(QStringLiteral(", "))), QString(),
                            platform::PromptButtons::YesNo, platform::PromptIcon::Question)
                  == platform::PromptResult::Yes;
}

Selection Snap(const QString& text, const Selection& previous, int start, int end)
{
    // A caret inside a placeholder selects the whole placeholder, so typing replaces it.
    if (start == end) {
        if (const std::optional<int> i = PlaceholderAround(text, start))
            return {*i, *i + kPlaceholderLength, false};
        return {start, end, false};
    }
    const bool startMoved = start != previous.start;
    Selection s;
    // Each boundary snaps in the direction it moved. A start moved right into a placeholder goes
    // to its end; moved left, it goes to its start.
    s.start = SnapBoundary(text, start, start > previous.start);
    s.end = SnapBoundary(text, end, end > previous.end);
    // The caret goes to the start only when the start moved and the end stayed, as when a
    // selection is extended to the left.
    s.caretAtStart = startMoved && end == previous.end;
    return s;
}

QString FunctionTemplate(const QString& name)
{
    const QString p = Placeholder();
    if (name == u"sqr")
        return QStringLiteral("( ") + p + QStringLiteral(" )**( 2 )");
    if (name == u"sqrt")
        return QStringLiteral("( ") + p + QStringLiteral(" )**( 1/2 )");
    if (name == u"**")
        return QStringLiteral("( ") + p + QStringLiteral(" )**( ") + p + QStringLiteral(" )");
    // IF is matched in any case, and the name keeps its case in the template.
    if (name.toUpper() == u"IF")
        return name + QStringLiteral("( ") + p + QStringLiteral(" then ") + p + QStringLiteral(" else ") + p
             + QStringLiteral(" )");
    return name + QStringLiteral("( ") + p + QStringLiteral(" )");
}

std::vector<FunctionItem> FunctionEntries(const FormulaTable* table)
{
    std::vector<FunctionItem> entries;
    if (table == nullptr)
        return entries;
    // The menu groups in display order, with nullptr ending a short row. Names are matched against
    // the table's functions case-insensitively and shown as the table spells them; a name the
    // table lacks is left out.
    static const char* const kGroups[][4] = {{"sin", "cos", "tg", "ctg"},
                                             {"asin", "acos", "atg", "actg"},
                                             {"abs", "round", "trunc", nullptr},
                                             {"rad", "deg", nullptr, nullptr},
                                             {"if", nullptr, nullptr, nullptr},
                                             {"**", nullptr, nullptr, nullptr}};
    const FunctionTable& functions = table->Functions();
    for (const auto& group : kGroups) {
        // A separator goes before each group once something has been added, so nothing is placed
        // at the top of the menu.
        if (!entries.empty())
            entries.push_back({true, {}, {}});
        for (const char* wanted : group) {
            if (wanted == nullptr)
                break;
            for (int i = 0; i < functions.Count(); ++i) {
                const QString& name = functions.Entry(i).name;
                if (name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0) {
                    entries.push_back({false, name, FunctionTemplate(name)});
                    break;
                }
            }
        }
    }
    // sqr and sqrt are added whether or not the table lists them, since their templates are
    // written with '**'.
    for (const char* extra : {"sqr", "sqrt"}) {
        const QString name = QLatin1String(extra);
        entries.push_back({false, name, FunctionTemplate(name)});
    }
    return entries;
}

QString VariableLabel(const QString& name, double value, const QString& formula)
{
    // A formula longer than 16 characters shows its first 13 followed by " ...", so at most 17
    // characters of formula appear.
    const QString shown = formula.size() > 16 ? formula.left(13) + QStringLiteral(" ...") : formula;
    return name + QStringLiteral("\t(") + platform::cformat("%.2f", value) + QStringLiteral(" = ") + shown
         + QStringLiteral(")");
}

std::vector<VariableGroup> VariableEntries(FormulaTable* table)
{
    std::vector<VariableGroup> groups;
    if (table == nullptr)
        return groups;
    std::vector<VariableItem> all;
    for (int i = 0; i < table->GetCount(); ++i) {
        const QString name = table->GetName(i);
        all.push_back({name, VariableLabel(name, table->GetValue(i), table->GetFormula(i))});
    }
    // The sort is stable, so equal names keep table order, and names with the same first character
    // end up next to each other for the grouping below.
    std::stable_sort(all.begin(), all.end(),
                     [](const VariableItem& a, const VariableItem& b) { return a.name < b.name; });
    // Up to kMaxFlatVariables names make one untitled group; more are split into one group per
    // first character.
    if (static_cast<int>(all.size()) <= kMaxFlatVariables) {
        groups.push_back({QString(), std::move(all)});
        return groups;
    }
    for (VariableItem& entry : all) {
        const QString initial = entry.name.left(1);
        if (groups.empty() || groups.back().title != initial)
            groups.push_back({initial, {}});
        groups.back().entries.push_back(std::move(entry));
    }
    return groups;
}

} // namespace dlg::formulatokens
