/*
 * Keeps a table's variables in list order with a name index, parses their formulas and evaluates
 * them through FormulaEvaluator, keeping each result in a memo tagged with generation_. Each
 * formula's references are registered in users_ under the name they use, and each variable's memo
 * points at the list for its own name. A change marks stale the memos reachable through those
 * lists, while a change of names bumps namesGeneration_ so programs resolve their names again.
 * Texts passed to Evaluate become cached temporary variables in textFormulas_, registered the same
 * way. A formula change needs Unregister before it, then Register and Invalidate; AttachMemo must
 * come before Register, since each user entry keeps the variable's memo_.
 */
#include "formula/FormulaTable.h"

#include "formula/FormulaError.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaParser.h"
#include "formula/FormulaVariable.h"
#include "formula/VariableList.h"

#include <algorithm>

namespace {

// The name under which a formula text is evaluated.
const QString kTemporaryName = QStringLiteral("MorvekXPtmpVariables__________________");

// Calls f(word) for each word of a formula text outside its comments: what
// follows "//" up to the line's end is never read as a name.
template <class F>
void ForEachWordOutsideComments(QStringView text, F&& f)
{
    // The loop runs while start <= size so that a final line is read even when it is empty. For
    // "a\nb" (size 3) it reads "a" (start 0, end 1), then "b" (start 2, end 3), and stops at start
    // 4.
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        const QStringView line = text.sliced(start, end - start);
        // Only the first "//" counts; everything after it on the line, including any later "//",
        // is skipped.
        const qsizetype comment = line.indexOf(u"//");
        VariableList::ForEachWord(comment < 0 ? line : line.first(comment), f);
        start = end + 1;
    }
}
// Parsed formula texts kept for Evaluate, beyond the node formulas of any
// drawing.
constexpr size_t kMaxTextFormulas = size_t(1) << 17;

struct DefaultVariable {
    const char* name;
    const char* formula;
    int category;
};

// AddDefaultVariables adds these in this order, each one not deletable.
constexpr DefaultVariable kDefaults[] = {
    {"PI", "3.1415926535897932384626433832795", 1},
    {"E", "2.71", 1},
    {"A", "200", 0},
    {"B", "120", 0},
    {"H", "180", 0},
    {"MatThick", "3", 0},
};

// Formulas cut a name apart at "if", "then" and "else" (lower case), drop
// its blanks and end it at an operator, and a leading digit makes a number
// of it: a typed name is one a formula can read only when a formula of that
// name alone refers to exactly that name. A rename and the used marks find
// names as whole words (VariableList), so a name must be one word there too:
// a "." or "," would split it.
bool FormulasCannotName(const QString& name, const FunctionTable& functions)
{
    // QString::contains is case-sensitive here, so "If" or "ELSE" inside a name is not refused.
    if (name.contains(u"if") || name.contains(u"then") || name.contains(u"else"))
        return true;
    if (std::any_of(name.begin(), name.end(), VariableList::IsDelimiterChar))
        return true;
    // The name is parsed alone as a formula. It passes only when the result is not a constant and
    // has exactly one reference, spelled exactly like the name.
    const ParsedFormula parsed = ParseFormula(name, functions);
    const auto& references = parsed.program.references;
    return !parsed.Parsed() || parsed.isConstant || references.size() != 1 || references.front().name != name;
}

} // namespace

// values_ starts at the size the evaluator reserves.
FormulaTable::FormulaTable() : values_(FormulaEvaluator::kReservedValues)
{
    InitFunctions();
}

FormulaTable::~FormulaTable() = default;

void FormulaTable::InitFunctions()
{
    // The cached texts were parsed against the previous functions, so ClearTextFormulas drops
    // them; Evaluate parses them again on their next use.
    functions_ = FunctionTable();
    functions_.AddBuiltIns();
    ClearTextFormulas();
}

void FormulaTable::AddFunction(const QString& name, int id, int length)
{
    functions_.Add(name, id, length);
    ClearTextFormulas();
}

// Freed slots are reused first. A deque keeps existing elements in place when it grows, so memo
// pointers held by users lists and by reach_ stay valid. Since a slot changed, UsersChanged voids
// the reach_ shortcut.
void FormulaTable::AttachMemo(FormulaVariable& v)
{
    FormulaMemo* slot = nullptr;
    if (!freeMemos_.empty()) {
        slot = freeMemos_.back();
        freeMemos_.pop_back();
    } else {
        slot = &memos_.emplace_back();
    }
    *slot = FormulaMemo();
    v.memo_ = slot;
    UsersChanged();
}

void FormulaTable::ReleaseMemo(FormulaVariable& v)
{
    // A variable still on its own memo has no table slot to give back.
    if (v.memo_ != &v.ownMemo_)
        freeMemos_.push_back(v.memo_);
    v.memo_ = &v.ownMemo_;
    UsersChanged();
}

void FormulaTable::ClearTextFormulas()
{
    // Each text variable leaves every users list before it is destroyed, so no list keeps a
    // pointer to it.
    for (auto& [text, t] : textFormulas_)
        Unregister(t.variable);
    textFormulas_.clear();
}

FormulaTable::TextFormula::TextFormula(const QString& text, const FunctionTable* functions)
    : variable(kTemporaryName, functions)
{
    variable.SetFormula(text);
    variable.category = 1000;
}

// Drops the texts not evaluated since the last sweep, the least recently used
// ones. When all were, the drawing uses more texts than the cache holds, and
// a quarter of them goes.
void FormulaTable::SweepTextFormulas()
{
    // When every text was used, the first loop only clears their flags, so the size stays at
    // before. The second loop then erases in map order until three quarters remain: 131072 texts
    // drop to 98304.
    const size_t before = textFormulas_.size();
    for (auto it = textFormulas_.begin(); it != textFormulas_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            Unregister(it->second.variable);
            it = textFormulas_.erase(it);
        }
    }
    if (textFormulas_.size() < before)
        return;
    for (auto it = textFormulas_.begin(); it != textFormulas_.end() && textFormulas_.size() > before * 3 / 4;) {
        Unregister(it->second.variable);
        it = textFormulas_.erase(it);
    }
}

void FormulaTable::Clear()
{
    // Each variable leaves users_ and frees its slot before destruction. Lists that cached texts
    // still use stay behind.
    for (const auto& v : variables_) {
        Unregister(*v);
        ReleaseMemo(*v);
    }
    variables_.clear();
    RebuildNameIndex();
    std::erase_if(users_, [](const auto& entry) { return entry.second.empty(); });
    UsersChanged();
    // Text programs resolved their names to variables that are now gone, so the names generation
    // moves on. EverythingChanged then makes every memo stale, the texts' memos included.
    NextNamesGeneration();
    EverythingChanged();
}

bool FormulaTable::AddDefaultVariables()
{
    lastError_ = 0;
    // The call uses the default NameOrigin, Typed, so even default names go through
    // FormulasCannotName.
    for (const DefaultVariable& d : kDefaults) {
        if (!AddVariable(QString::fromLatin1(d.name), QString::fromLatin1(d.formula), QString(),
                         d.category, false))
            return false;
    }
    return true;
}

void FormulaTable::EverythingChanged()
{
    // Every memo stored under an older generation now fails the check in EvaluateVariable.
    ++generation_;
}

void FormulaTable::NextNamesGeneration()
{
    ++namesGeneration_;
}

void FormulaTable::Register(FormulaVariable& v)
{
    // UsersChanged runs only when users_ will actually change. A formula without references leaves
    // the reach_ shortcut in place.
    std::vector<FormulaReference>& refs = v.program_.references;
    if (!refs.empty())
        UsersChanged();
    for (size_t i = 0; i < refs.size(); ++i) {
        const auto entry = users_.try_emplace(refs[i].name).first;
        refs[i].name = entry->first; // one copy of each name for all formulas
        FormulaUsers& users = entry->second;
        // userSlot records the entry's position so that Unregister can remove it without a search.
        refs[i].userSlot = static_cast<uint32_t>(users.size());
        users.push_back({&v, v.memo_, static_cast<uint32_t>(i)});
    }
}

void FormulaTable::Unregister(FormulaVariable& v)
{
    if (!v.program_.references.empty())
        UsersChanged();
    for (const FormulaReference& ref : v.program_.references) {
        const auto it = users_.find(ref.name);
        Q_ASSERT(it != users_.end());
        FormulaUsers& users = it->second;
        // The last user takes the place of v.
        const FormulaUser moved = users.back();
        // If v's entry is last, moved is v's own entry; it is written over itself and then popped,
        // which is harmless. Otherwise the last user fills the hole, and its reference learns its
        // new slot.
        users[ref.userSlot] = moved;
        moved.variable->program_.references[moved.reference].userSlot = ref.userSlot;
        users.pop_back();
        DropUsersIfUnused(ref.name);
    }
}

void FormulaTable::AttachUsers(FormulaVariable& v)
{
    // operator[] creates an empty list when no formula names v yet, so memo_->users never dangles.
    // Node-based storage keeps this pointer valid until DropUsersIfUnused erases the entry, and it
    // does that only when byName_ lacks the name.
    v.memo_->users = &users_[v.Name()];
    UsersChanged();
}

void FormulaTable::DropUsersIfUnused(const QString& name)
{
    const auto it = users_.find(name);
    if (it != users_.end() && it->second.empty() && !byName_.contains(name)) {
        users_.erase(it);
        UsersChanged();
    }
}

void FormulaTable::Invalidate(FormulaVariable& v)
{
    // Generation 0 is never current, because generation_ starts at 1 and only grows.
    v.memo_->generation = 0;
    InvalidateUsers(v.memo_->users);
}

void FormulaTable::InvalidateUsers(const QString& name)
{
    const auto it = users_.find(name);
    if (it != users_.end())
        InvalidateUsers(&it->second);
}

// Every user is stale, and so are its users in turn; a user that is stale
// already has stale users.
void FormulaTable::InvalidateUsers(FormulaUsers* users)
{
    if (users == nullptr)
        return;
    const uint64_t current = generation_;
    // The shortcut works only from the same root, with no users list or memo slot changed since
    // reach_ was recorded. MarkReach must also find every recorded memo current again.
    if (users == reachRoot_ && reachVersion_ == usersVersion_ && MarkReach(current))
        return;
    // Each walk gets a fresh mark, so a memo it marks can be told apart from one that was stale
    // before the walk began.
    const uint64_t mark = ++walkMark_;
    bool clean = true; // every memo met was current or marked by this walk
    reach_.clear();
    // A stack of lists still to visit, kept in registers: the buffer grows
    // only when it is full.
    FormulaUsers** pending = pendingUsers_.data();
    size_t capacity = pendingUsers_.size();
    size_t count = 0;
    auto push = [&](FormulaUsers* list) {
        if (count == capacity) [[unlikely]] {
            // The capacity grows 0, 16, 48, 112. pending is reloaded because resize may move the
            // buffer.
            capacity = 2 * capacity + 16;
            pendingUsers_.resize(capacity);
            pending = pendingUsers_.data();
        }
        pending[count++] = list;
    };
    push(users);
    while (count != 0) {
        const FormulaUsers& next = *pending[--count];
        for (const FormulaUser& user : next) {
            FormulaMemo& memo = *user.memo;
            // A memo that is already stale is not followed: by the invariant, its users are stale
            // already. If it was stale before this walk, reach_ misses the memos beyond it, so
            // clean turns false.
            if (memo.generation != current) {
                clean = clean && memo.generation == mark;
                continue;
            }
            memo.generation = mark;
            reach_.push_back(&memo);
            if (memo.users != nullptr && !memo.users->empty())
                push(memo.users);
        }
    }
    // reach_ is kept only when it is complete; otherwise the next walk must follow the lists.
    reachRoot_ = clean ? users : nullptr;
    reachVersion_ = usersVersion_;
}

// Marks the memos of reach_ when all of them are current; false, marking
// nothing, when one is not (the walk then takes another way).
bool FormulaTable::MarkReach(uint64_t current)
{
    const uint64_t mark = ++walkMark_;
    const size_t count = reach_.size();
    for (size_t i = 0; i < count; ++i) {
        FormulaMemo& memo = *reach_[i];
        if (memo.generation != current) [[unlikely]] {
            // A partial marking is undone, because marked memos look stale and the full walk would
            // skip them and their users.
            for (size_t j = 0; j < i; ++j)
                reach_[j]->generation = current;
            return false;
        }
        memo.generation = mark;
    }
    return true;
}

void FormulaTable::RebuildNameIndex()
{
    byName_.clear();
    namesMayRepeat_ = false;
    longestName_ = 0;
    for (const auto& v : variables_) {
        // The first variable in list order keeps the name. A later duplicate sets namesMayRepeat_,
        // so DeleteVariable rebuilds the index instead of removing the name.
        if (byName_.contains(v->Name()))
            namesMayRepeat_ = true;
        else
            byName_.insert(v->Name(), v.get());
        longestName_ = std::max(longestName_, static_cast<int>(v->Name().size()));
    }
}

FormulaVariable* FormulaTable::FindFirst(const QString& name) const
{
    return byName_.value(name, nullptr);
}

// The slot is attached before the formula and Register, so every user entry records the slot this
// variable keeps.
FormulaVariable* FormulaTable::AppendVariable(const QString& name, const QString& formula,
                                              const QString& description, int category,
                                              bool deletable)
{
    auto v = std::make_unique<FormulaVariable>(name, &functions_);
    AttachMemo(*v);
    v->SetFormula(formula);
    v->deletable = deletable;
    v->category = category;
    v->description = description;
    v->valid = v->error == 0;
    lastError_ = v->error;
    Register(*v);
    // Formulas that named this name before it existed may already own a users list, and
    // AttachUsers points the memo at it.
    AttachUsers(*v);
    FormulaVariable* added = v.get();
    variables_.push_back(std::move(v));
    if (!byName_.contains(name))
        byName_.insert(name, added);
    longestName_ = std::max(longestName_, static_cast<int>(name.size()));
    // Programs must now resolve the name to this variable. Their users, which took the name for no
    // variable, become stale in the next step.
    NextNamesGeneration();
    InvalidateUsers(name); // they took the name for no variable
    return added;
}

bool FormulaTable::AddVariable(const QString& name, const QString& formula,
                               const QString& description, int category, bool deletable,
                               NameOrigin origin)
{
    lastError_ = 0;
    if (Exists(name) || (origin == NameOrigin::Typed && FormulasCannotName(name, functions_))) {
        lastError_ = FormulaError::NameExists;
        return false;
    }
    // Refresh overwrites AppendVariable's parse error with the outcome of the evaluation.
    Refresh(*AppendVariable(name, formula, description, category, deletable));
    return true;
}

bool FormulaTable::DeleteVariable(const QString& name, bool force)
{
    lastError_ = 0;
    const int n = FindIndex(name);
    if (n < 0) {
        lastError_ = FormulaError::NoSuchVariable;
        return false;
    }
    if (!force && !variables_[n]->deletable) {
        lastError_ = FormulaError::Protected;
        return false;
    }
    const QString removed = name; // name may be the variable's own
    Unregister(*variables_[n]);
    ReleaseMemo(*variables_[n]);
    variables_.erase(variables_.begin() + n);
    // With duplicates, removing the name would lose the next variable that has it; the rebuild
    // finds that variable.
    if (namesMayRepeat_) {
        RebuildNameIndex();
    } else {
        byName_.remove(removed);
    }
    NextNamesGeneration();
    InvalidateUsers(removed);
    // The list is dropped only after it has been walked, and kept while another variable still has
    // the name.
    DropUsersIfUnused(removed);
    return true;
}

bool FormulaTable::Reparse(FormulaVariable& v, const QString& formula, const QString& description)
{
    // Unregister must use the old references, before v.Reparse replaces the program.
    Unregister(v);
    const bool parsed = v.Reparse(formula);
    Register(v);
    Invalidate(v);
    lastError_ = v.error;
    // When parsing fails, description and valid keep their earlier values.
    if (!parsed)
        return false;
    if (v.error == 0) {
        v.description = description;
        v.valid = true;
    } else {
        v.valid = false;
    }
    return true;
}

bool FormulaTable::SetFormula(const QString& name, const QString& formula,
                              const QString& description)
{
    lastError_ = 0;
    FormulaVariable* v = FindFirst(name);
    if (v == nullptr) {
        lastError_ = FormulaError::NoSuchVariable;
        return false;
    }
    if (!Reparse(*v, formula, description))
        return false;
    Refresh(*v);
    return true;
}

// This follows the same unregister, reparse, register and invalidate order as Reparse, but never
// touches lastError_, valid or description.
void FormulaTable::SetFormulaAt(int n, const QString& formula)
{
    if (FormulaVariable* v = MutableAt(n)) {
        Unregister(*v);
        v->Reparse(formula);
        Register(*v);
        Invalidate(*v);
    }
}

bool FormulaTable::FormulasCanName(const QString& name) const
{
    return !FormulasCannotName(name, functions_);
}

bool FormulaTable::RenameVariable(int n, const QString& name, NameOrigin origin)
{
    lastError_ = 0;
    FormulaVariable* v = MutableAt(n);
    if (v == nullptr) {
        lastError_ = FormulaError::NoSuchVariable;
        return false;
    }
    if (origin == NameOrigin::Typed && FormulasCannotName(name, functions_)) {
        lastError_ = FormulaError::NameExists;
        return false;
    }
    // old is copied before SetName replaces the name.
    const QString old = v->Name();
    v->SetName(name);
    // The memo moves to the new name's list before the old one may be dropped, so memo_->users
    // never points at an erased list.
    AttachUsers(*v);
    RebuildNameIndex();
    NextNamesGeneration();
    // Formulas using either name now resolve them differently, so their users go stale. The
    // variable's own value stays current, since its formula is unchanged.
    InvalidateUsers(old);
    InvalidateUsers(name);
    DropUsersIfUnused(old);
    return true;
}

void FormulaTable::SetUsed(int n, bool used)
{
    if (FormulaVariable* v = MutableAt(n))
        v->used = used;
}

bool FormulaTable::IsUsed(int n) const
{
    const FormulaVariable* v = VariableAt(n);
    return v != nullptr && v->used;
}

const FormulaVariable* FormulaTable::VariableAt(int n) const
{
    return MutableAt(n);
}

FormulaVariable* FormulaTable::MutableAt(int n) const
{
    if (n < 0 || n >= GetCount())
        return nullptr;
    return variables_[n].get();
}

QString FormulaTable::GetName(int n) const
{
    const FormulaVariable* v = VariableAt(n);
    return v ? v->Name() : QString();
}

QString FormulaTable::GetFormula(int n) const
{
    const FormulaVariable* v = VariableAt(n);
    return v ? v->Formula() : QString();
}

QString FormulaTable::GetDescription(int n) const
{
    const FormulaVariable* v = VariableAt(n);
    return v ? v->description : QString();
}

int FormulaTable::GetCategory(int n) const
{
    const FormulaVariable* v = VariableAt(n);
    return v ? v->category : 0;
}

bool FormulaTable::IsDeletable(int n) const
{
    const FormulaVariable* v = VariableAt(n);
    return v != nullptr && v->deletable;
}

bool FormulaTable::IsValid(int n) const
{
    const FormulaVariable* v = VariableAt(n);
    return v != nullptr && v->valid;
}

const FormulaVariable* FormulaTable::FindVariable(const QString& name)
{
    lastError_ = 0;
    return FindFirst(name);
}

// byName_ holds the first variable of each name, so the linear search returns the first index with
// that name.
int FormulaTable::FindIndex(const QString& name) const
{
    const FormulaVariable* v = FindFirst(name);
    if (v == nullptr)
        return -1;
    const auto it = std::find_if(variables_.begin(), variables_.end(),
                                 [v](const auto& p) { return p.get() == v; });
    return static_cast<int>(it - variables_.begin());
}

double FormulaTable::EvaluateVariable(FormulaVariable& v)
{
    const FormulaMemo& memo = *v.memo_;
    // A current memo answers without running the program. An error gives 0 and is copied into
    // v.error.
    if (memo.generation == generation_) {
        v.error = memo.error;
        return memo.error != 0 ? 0.0 : memo.value;
    }
    return FormulaEvaluator::EvaluateStale(*this, v);
}

double FormulaTable::GetValue(int n)
{
    lastError_ = 0;
    // An index out of range gives 0 with lastError 0. A variable's own failure does not reach
    // lastError_ here.
    if (n < 0 || n >= GetCount())
        return 0.0;
    return EvaluateVariable(*variables_[n]);
}

double FormulaTable::Evaluate(const QString& text)
{
    lastError_ = 0;
    // A text that is exactly a variable's name evaluates that variable, not a cached text.
    FormulaVariable* v = FindFirst(text);
    if (v == nullptr) {
        auto it = textFormulas_.find(text);
        if (it == textFormulas_.end()) {
            // The sweep runs before an insertion, so the cache never grows past kMaxTextFormulas.
            if (textFormulas_.size() >= kMaxTextFormulas)
                SweepTextFormulas();
            it = textFormulas_.try_emplace(text, text, &functions_).first;
            // Register puts the text among the users of the names it reads, so changing one of
            // them makes its memo stale.
            Register(it->second.variable);
        }
        it->second.used = true;
        v = &it->second.variable;
    }
    const double value = EvaluateVariable(*v);
    lastError_ = v->error;
    return value;
}

bool FormulaTable::HasCircularReference(const QString& name)
{
    FormulaVariable* start = FindFirst(name);
    if (start == nullptr)
        return false;
    // Only table variables are followed; a word that names no variable is ignored.
    for (const auto& v : variables_)
        v->visited = false;
    // Depth first over the formula texts: a variable whose text names the
    // start is reached from it through the texts in between.
    std::vector<FormulaVariable*> pending{start};
    auto visit = [&](QStringView word) {
        // Without repeated names, the first match is the only one. Otherwise every variable of
        // that name is followed.
        if (!namesMayRepeat_) {
            FormulaVariable* w = FindFirst(word.toString());
            if (w != nullptr && !w->visited)
                pending.push_back(w);
            return;
        }
        for (const auto& w : variables_) {
            if (!w->visited && w->Name() == word)
                pending.push_back(w.get());
        }
    };
    while (!pending.empty()) {
        FormulaVariable* v = pending.back();
        pending.pop_back();
        if (v->visited)
            continue;
        v->visited = true;
        bool namesStart = false;
        // A word equal to the start's name ends the search once this formula is read; the start's
        // own formula naming itself counts.
        ForEachWordOutsideComments(v->Formula(), [&](QStringView word) {
            if (word == name)
                namesStart = true;
            else
                visit(word);
        });
        if (namesStart)
            return true;
    }
    return false;
}

int FormulaTable::LeadingVariableLength(const QString& text) const
{
    int length = 0;
    QString read;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace())
            continue;
        read.append(text[i]);
        // Reading stops once the non-blank text is longer than any name. With variables "A" and
        // "AB", "A B+1" gives 1, then 3, then stops at "AB+", returning 3.
        if (read.size() > longestName_)
            break;
        if (Exists(read))
            length = static_cast<int>(i + 1);
    }
    return length;
}

bool FormulaTable::IsNameChar(QChar c)
{
    // This accepts white space; NamePrefix turns blanks into "_" separately.
    return c.isSpace() || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')
        || (c >= u'a' && c <= u'z') || c == u'_';
}

QString FormulaTable::NamePrefix(const QString& text)
{
    QString prefix;
    // The extra character leaves room for a leading "_".
    prefix.reserve(text.size() + 1);
    // Blanks are removed before a formula is read: one inside a name would
    // join its two halves.
    for (const QChar c : text)
        prefix.append(IsNameChar(c) && !c.isSpace() ? c : QChar(u'_'));
    // Each keyword found gets "_" after its first letter and the search starts again. By the
    // header's rule, "Shelf if" becomes "Shelf_if" and then "Shelf_i_f".
    for (int at = FormulaVariable::FindKeyword(prefix); at >= 0; at = FormulaVariable::FindKeyword(prefix))
        prefix.insert(at + 1, u'_');
    if (!prefix.isEmpty() && !FormulaVariable::IsNameStartChar(prefix.front()))
        prefix.prepend(u'_');
    return prefix;
}

bool FormulaTable::LookupCachedValue(const QString& name, double& value) const
{
    const FormulaVariable* v = FindFirst(name);
    // A value counts only when it is current and was stored without an error.
    if (v == nullptr || v->memo_->generation != generation_ || v->memo_->error != 0)
        return false;
    value = v->memo_->value;
    return true;
}

void FormulaTable::StoreCachedValue(const QString& name, double value)
{
    if (FormulaVariable* v = FindFirst(name)) {
        // Users computed from the old value go stale first. The memo is then current with this
        // value, so EvaluateVariable returns it without running the formula.
        InvalidateUsers(name);
        FormulaMemo& memo = *v->memo_;
        memo.generation = generation_;
        memo.value = value;
        memo.error = 0;
    }
}

void FormulaTable::RemoveCachedValue(const QString& name)
{
    if (FormulaVariable* v = FindFirst(name))
        Invalidate(*v);
}

void FormulaTable::Refresh(const QString& name)
{
    lastError_ = 0;
    if (FormulaVariable* v = FindFirst(name))
        Refresh(*v);
}

void FormulaTable::Refresh(FormulaVariable& v)
{
    // lastError_ takes the outcome of this evaluation.
    EvaluateVariable(v);
    lastError_ = v.error;
}
