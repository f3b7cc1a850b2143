#pragma once
// A layer of its own node table, undo manager and section, and its bytes as
// a file holds them, for the outline tests that compare whole drawings.
#include "element/Element.h"
#include "element/ElementTypes.h"
#include "element/NodeRecord.h"
#include "element/NodeTable.h"
#include "platform/BinaryStream.h"
#include "section/Section.h"
#include "section/UndoManager.h"

#include <QByteArray>

namespace edittest {

struct Layer {
    NodeTable nodes;
    CUndoManager undo{&nodes};
    Section section{&nodes, nullptr, &undo};

    // Every node and element with its slot, as a file holds them; the
    // empty slots, which the tables keep once they have grown, are left out.
    QByteArray Bytes() const
    {
        platform::BinaryWriter out;
        for (int slot = 0; slot < nodes.GetCount(); ++slot) {
            if (const CNodePoint* n = nodes.GetNode(slot); n && n->IsInUse()) {
                out.writeInt32(slot);
                WriteNodeRecord(out, n->ToRecord());
            }
        }
        for (int slot = 0; slot < section.GetSlotsInUse(); ++slot) {
            if (const CElement* e = section.GetElement(slot)) {
                out.writeInt32(slot);
                out.writeInt32(ElementTypeNumber(e->GetTypeId()));
                e->Save(out);
            }
        }
        return out.take();
    }
};

} // namespace edittest
