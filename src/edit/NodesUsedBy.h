#pragma once
// The nodes a choice of elements uses, with every node those are built on:
// what the selection's transforms keep apart and what the idle-node sweep
// and a save leave out both come from it.
#include "element/Element.h"
#include "element/NodePoint.h"
#include "element/NodeTable.h"
#include "section/Section.h"

#include <cstddef>
#include <memory>
#include <vector>

// One flag per slot of the table: true for a node that an element chosen by
// chosen(section, element) uses, directly or through the nodes it is built
// on. CElement::AddRefNodes counts both into the nodes' use counts, which
// are scratch values set afresh here.
template <class Chosen>
std::vector<bool> NodesUsedBy(NodeTable& nodes, const std::vector<std::unique_ptr<Section>>& sections, Chosen chosen)
{
    const int count = nodes.GetCount();
    for (int i = 0; i < count; ++i) {
        if (CNodePoint* n = nodes.GetNode(i))
            n->SetUseCount(0);
    }
    for (const auto& s : sections) {
        for (CElement* e : *s) {
            if (chosen(*s, *e))
                e->AddRefNodes();
        }
    }
    std::vector<bool> used(static_cast<std::size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        const CNodePoint* n = nodes.GetNode(i);
        used[static_cast<std::size_t>(i)] = n != nullptr && n->GetUseCount() > 0;
    }
    return used;
}
