#pragma once
// A merge as one undo step. The merge reads a file into the drawing without
// recording anything (a merge that fails takes back what it made by
// itself); what it added is recorded once it succeeded: the elements of
// the layers it added, the nodes it added, and its variables.
#include "document/VariableUndo.h"

#include <vector>

class Drawing;

class MergeUndo {
public:
    // What the drawing holds before the merge.
    explicit MergeUndo(Drawing& drawing);

    // Records in the drawing's open undo step (nothing without one) what
    // the merge added: undoing the step takes the elements of the layers
    // added since out of them (the layers stay, empty), empties the node
    // slots filled since, gives the node table its slot count back and
    // the variables as they were.
    void Record(Drawing& drawing) const;

private:
    int sections_;
    // Whether each slot there was held a node in use: the others are free
    // for new nodes.
    std::vector<char> used_;
    VariableSnapshot variables_;
};
