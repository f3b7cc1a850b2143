#include "edit/IdleNodes.h"

#include "drawing/Drawing.h"
#include "element/Element.h"
#include "element/NodePoint.h"
#include "section/Section.h"

void DeleteIdleNodes(Drawing& drawing, int n, UndoTransaction&)
{
    NodeTable& nodes = drawing.Nodes();
    const int originNode = drawing.GetOriginNode();
    if (n >= 0) {
        if (n >= nodes.GetCount())
            return;
        CNodePoint* target = nodes.GetNode(n);
        if (target == nullptr)
            return;
        int count = n == originNode ? 100 : 0;
        for (const auto& s : drawing.Sections()) {
            for (const CElement* e : *s)
                count += e->UsesNode(n, false) ? 1 : 0;
        }
        for (int i = 0; i < nodes.GetCount(); ++i) {
            CNodePoint* node = nodes.GetNode(i);
            if (node != nullptr && node->IsInUse() && node->DependsOn(target, false))
                ++count;
        }
        if (count == 0)
            nodes.RemoveNode(n);
        return;
    }
    for (const auto& s : drawing.Sections())
        s->ClearNullLengthLines();
    for (int i = 0; i < nodes.GetCount(); ++i) {
        if (CNodePoint* node = nodes.GetNode(i))
            node->SetUseCount(0);
    }
    if (originNode >= 0 && originNode < nodes.GetCount()) {
        if (CNodePoint* origin = nodes.GetNode(originNode))
            origin->SetUseCount(100);
    }
    for (const auto& s : drawing.Sections()) {
        for (CElement* e : *s)
            e->AddRefNodes();
    }
    for (int i = 0; i < nodes.GetCount(); ++i) {
        CNodePoint* node = nodes.GetNode(i);
        if (node != nullptr && node->IsInUse() && node->GetUseCount() == 0)
            nodes.RemoveNode(i);
    }
}
