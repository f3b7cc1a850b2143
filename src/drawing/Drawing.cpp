#include "drawing/Drawing.h"

#include "display/DisplayList.h"
#include "display/DisplayStamp.h"
#include "element/Element.h"
#include "element/NodePoint.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "section/Section.h"

#include <algorithm>

namespace {

// Runs f on every element of every section, in slot order, each element
// fetched a few slots ahead: these passes visit every element of a large
// die after every undo.
template <class F>
void ForEachElement(const std::vector<std::unique_ptr<Section>>& sections, F f)
{
    for (const auto& s : sections)
        s->ForEachAhead(f);
}

// Every element validated and its bridges refreshed in one pass, leaving
// them as a pass of each (ValidateAllElements, then RefreshAllBridges)
// does. A refresh of bridges that are not stale marks its element changed
// and nothing else, which no other element's validation reads or undoes;
// stale bridges are laid out along their element's nodes, which the
// validation of an arc later in the pass may still move, so those wait
// for the end of the pass, as they would for the second pass.
class SettlingSweep final : public ElementSweep {
public:
    SettlingSweep(NodeTable& nodes, const std::vector<std::unique_ptr<Section>>& sections) : nodes_(nodes)
    {
        order_.reserve(sections.size());
        for (const auto& s : sections)
            order_.push_back(s.get());
    }
    std::span<Section* const> Order() const override { return order_; }
    void Begin() override { (void)nodes_.SetCacheValid(false); }
    void Visit(CElement& element) override
    {
        element.ValidateNodes();
        if (element.AreBridgesStale())
            stale_.push_back(&element);
        else
            element.RefreshBridges();
    }
    // After the pass.
    void Finish()
    {
        (void)nodes_.SetCacheValid(false);
        for (CElement* element : stale_)
            element->RefreshBridges();
    }

private:
    NodeTable& nodes_;
    std::vector<Section*> order_;
    std::vector<CElement*> stale_;
};

} // namespace

Drawing::Drawing() : undo_(std::make_unique<CUndoManager>(&nodes_, &variables_)), options_(COptions::Current())
{
    nodes_.SetEvaluator(&variables_);
    nodes_.SetOriginIndex(&originNode_);
    nodes_.SetFileVersion(&fileVersion_);
    nodes_.SetUndoManager(undo_.get());
    (void)variables_.AddDefaultVariables(); // the six names fit an empty table
    CreateFirstSection(kTextNewSection);
    AddOriginNode();
}

Drawing::~Drawing()
{
    // The elements go before the undo steps and the node table.
    sections_.clear();
}

void Drawing::CreateFirstSection(int nameText)
{
    sections_.clear();
    current_ = nullptr;
    current_ = AppendSection(Translate(nameText));
}

void Drawing::AddOriginNode()
{
    originNode_ = nodes_.AddPoint(0.0, 0.0, true);
    Q_ASSERT(originNode_ >= 0); // (0, 0) always fits
    if (CNodePoint* origin = nodes_.GetNode(originNode_))
        origin->SetName(Translate(kTextOriginNode));
}

void Drawing::EnsureOriginNode()
{
    if (originNode_ < 0 || originNode_ >= nodes_.GetCount() || nodes_.GetNode(originNode_) == nullptr
        || !nodes_.GetNode(originNode_)->IsInUse())
        AddOriginNode();
}

void Drawing::Reset()
{
    // Steps recorded while reading refer to objects that go now.
    sections_.clear();
    current_ = nullptr;
    undo_->Reset();
    CreateFirstSection(kTextEmptySection);
    variables_.Clear();
    (void)variables_.AddDefaultVariables(); // the six names fit an empty table
    nodes_.Reset(-1);
    AddOriginNode();
    fileVersion_ = kFileVersion;
}

// --- sections -----------------------------------------------------------------

Section* Drawing::GetSection(int n) const
{
    return n >= 0 && n < GetSectionCount() ? sections_[static_cast<size_t>(n)].get() : nullptr;
}

void Drawing::SetCurrentSection(int n)
{
    Q_ASSERT(n >= 0 && n < GetSectionCount());
    current_ = GetSection(n);
}

int Drawing::GetCurrentSectionIndex() const
{
    for (int i = GetSectionCount() - 1; i >= 0; --i) {
        if (sections_[static_cast<size_t>(i)].get() == current_)
            return i;
    }
    return -1;
}

Section* Drawing::AppendSection(const QString& name, bool keepNodePositions)
{
    if (GetSectionCount() >= kMaxSections)
        return nullptr;
    auto section = Section::CreateSection(name, options_, 0, &nodes_, undo_.get(),
                                          keepNodePositions ? Section::NodeCache::Keep : Section::NodeCache::Clear);
    section->SetAvoidLayoutSource(avoidLayout_);
    sections_.push_back(std::move(section));
    return sections_.back().get();
}

int Drawing::InsertSection(const QString& name, int index)
{
    const int count = GetSectionCount();
    if (index == -1)
        index = count;
    if (index < 0 || index > count || AppendSection(name) == nullptr)
        return -1;
    std::rotate(sections_.begin() + index, sections_.end() - 1, sections_.end());
    return index;
}

void Drawing::DeleteSection(int n)
{
    if (n < 0 || n >= GetSectionCount())
        return;
    if (sections_[static_cast<size_t>(n)].get() == current_)
        current_ = nullptr; // never left pointing at a destroyed section
    sections_.erase(sections_.begin() + n);
}

void Drawing::ClearSections()
{
    sections_.clear();
    current_ = nullptr;
}

void Drawing::SetAvoidLayoutSource(const bool* avoidLayout)
{
    avoidLayout_ = avoidLayout;
    for (const auto& s : sections_)
        s->SetAvoidLayoutSource(avoidLayout);
}

// --- the drawing as a whole ---------------------------------------------------

void Drawing::GetExtents(double& left, double& top, double& right, double& bottom, bool allInstances,
                         bool boardMargins) const
{
    std::vector<SectionBorders> visible;
    for (const auto& s : sections_)
        if (s->IsVisible())
            visible.push_back(s->GetBorders(allInstances, boardMargins, false));
    UniteBorders(visible, left, top, right, bottom);
}

void Drawing::UniteBorders(std::span<const SectionBorders> visible, double& left, double& top, double& right,
                           double& bottom)
{
    left = top = right = bottom = 0.0;
    bool first = true;
    for (const SectionBorders& b : visible) {
        if (b.noElement)
            continue;
        left = first ? b.left : std::min(left, b.left);
        top = first ? b.top : std::max(top, b.top);
        right = first ? b.right : std::max(right, b.right);
        bottom = first ? b.bottom : std::min(bottom, b.bottom);
        first = false;
    }
}

void Drawing::ValidateAllElements()
{
    (void)nodes_.SetCacheValid(false);
    ForEachElement(sections_, [](CElement& e) { e.ValidateNodes(); });
    (void)nodes_.SetCacheValid(false);
}

void Drawing::UndoStep()
{
    ApplyStep(&CUndoManager::Undo);
}

void Drawing::RedoStep()
{
    ApplyStep(&CUndoManager::Redo);
}

void Drawing::ApplyStep(void (CUndoManager::*apply)(ElementSweep*))
{
    // Every element's new figures count once for the views.
    const display::DeferredChanges batch;
    SettlingSweep sweep(nodes_, sections_);
    (undo_.get()->*apply)(&sweep);
    sweep.Finish();
}

void Drawing::RefreshAllBridges()
{
    for (const auto& s : sections_)
        s->RefreshAllBridges();
}

void Drawing::UpdateAllElements()
{
    for (const auto& s : sections_)
        s->UpdateElements();
}

void Drawing::RebuildAllDisplayLists()
{
    ForEachElement(sections_, [](CElement& e) { e.RebuildContour(); });
    rebuiltStamp_ = CountedStamp();
    rebuiltNodes_ = nodes_.Generation();
}

void Drawing::LineTypesChanged()
{
    ForEachElement(sections_, [](CElement& e) { e.MarkDisplayDirty(); });
}

QString Drawing::GetSelectionAsText() const
{
    QString text;
    if (current_ == nullptr)
        return text;
    for (auto it = current_->begin(); it.NotEqual(current_->end()); it.Next()) {
        if (it.Get()->IsSelected())
            text += it.Get()->GetScriptText();
    }
    return text;
}

void Drawing::SetDisplayMode(int mode)
{
    displayMode_ = mode;
    // Every list rebuilt just before and now set to the mode: as the
    // display pass leaves them.
    const bool rebuilt = Unmoved(rebuiltStamp_, rebuiltNodes_);
    ForEachElement(sections_, [mode](CElement& e) { e.RegenerateDisplayList(mode); });
    if (rebuilt)
        RememberPass(mode);
}

void Drawing::BringDisplayListsUpTo(int mode)
{
    displayMode_ = mode;
    if (passMode_ == mode && Unmoved(passStamp_, passNodes_))
        return;
    if (mode == DisplayMode::Normal) {
        // A reader in mode 0 takes a line or an arc from its nodes: the
        // lists of those, most of a die, are not made for it.
        ForEachElement(sections_, [](CElement& e) { e.UpdateForPlainRead(); });
        passStamp_ = CountedStamp();
        passNodes_ = nodes_.Generation();
        passMode_ = mode;
        return;
    }
    ForEachElement(sections_, [mode](CElement& e) {
        e.RebuildContour();
        e.RegenerateDisplayList(mode);
    });
    RememberPass(mode);
}

std::uint64_t Drawing::CountedStamp()
{
    // Changes held back or left uncounted on this thread do not move the
    // stamp yet: what is made then is not remembered.
    return display::deferring == 0 && display::quiet == 0 ? display::FigureStamp() : 0;
}

bool Drawing::Unmoved(std::uint64_t stamp, std::uint64_t nodes) const
{
    return stamp != 0 && stamp == CountedStamp() && nodes == nodes_.Generation();
}

void Drawing::RememberPass(int mode)
{
    passStamp_ = rebuiltStamp_ = CountedStamp();
    passNodes_ = rebuiltNodes_ = nodes_.Generation();
    passMode_ = mode;
}
