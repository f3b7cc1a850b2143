#include "section/ElementIterator.h"

#include "section/Section.h"

ElementIterator ElementIterator::End(const Section* section)
{
    ElementIterator end;
    end.section_ = section;
    end.index_ = section->GetSlotsInUse();
    end.atEnd_ = true;
    return end;
}

CElement* ElementIterator::Get() const
{
    return section_ && !atEnd_ ? section_->GetElement(index_) : nullptr;
}

ElementIterator& ElementIterator::Next()
{
    if (section_ && !atEnd_) {
        ++index_;
        SkipEmpty();
    }
    return *this;
}

bool ElementIterator::NotEqual(const ElementIterator& other) const
{
    if (section_ != other.section_ || atEnd_ != other.atEnd_)
        return true;
    return !atEnd_ && index_ != other.index_;
}

void ElementIterator::SkipEmpty()
{
    if (!section_)
        return;
    const int found = FirstOccupied(section_, index_);
    if (found < 0) {
        index_ = ~found;
        atEnd_ = true;
    } else {
        index_ = found;
    }
}

int ElementIterator::FirstOccupied(const Section* section, int index)
{
    const int used = section->GetSlotsInUse();
    while (index < used && !section->GetElement(index))
        ++index;
    return index >= used ? ~used : index;
}
