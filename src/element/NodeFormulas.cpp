#include "element/NodeFormulas.h"

#include <utility>

void NodeFormulas::Set(Which which, QString text)
{
    if (!held_ && text.isEmpty())
        return;
    Edit(which) = std::move(text);
}
