#pragma once
// Reading a drawing file (".n") into a drawing. An open builds the drawing
// as the native reader reads the bytes: the nodes as their records are read,
// the variables and nodes taken when the first section begins, and each
// element through its class's own Load as the reader reaches its record (a
// line or an arc straight from the file's bytes); a file that fails later
// leaves the drawing for the caller to reset. A merge checks the bytes whole
// before anything of the drawing changes and builds from the records.
#include "exchange/Loader.h"

struct SpecStandardComponent;

namespace native {

inline constexpr int kTextUnknownNodeKinds = 2402;
inline constexpr int kTextMergeVariables = 406;

// File > Merge: the file's variables, nodes and sections are added to the
// drawing. The sections are named after the prefix (which ends in "_");
// the last one becomes current. mode as FormulaTable::Import has it;
// MergeNothing asks text 406 whether variables of the same name are
// replaced (yes) or the incoming ones renamed (no). With a component, its
// variable pairs override the file's variables and the file's nodes turn
// about its place.
struct MergeInto {
    int mode = 0;
    QString prefix;
    const SpecStandardComponent* component = nullptr;
};

// Without merge, the format table's loader: the drawing, which is new,
// becomes the file's; nodes of a kind this program does not know stand at
// the origin and the user is told once how many there are. False, with the
// reason, when the file cannot be read or holds more than
// exchange::kMaxLoadElements element records or an element record that
// cannot be built; the drawing is then for the caller to reset.
//
// With merge: the file is added to the drawing (see MergeInto). False, and
// the drawing as it was (variables, nodes and sections), when the file
// cannot be read, would take the drawing beyond Drawing::kMaxSections,
// holds a record that cannot be read or does not fit in memory; *error is
// then the whole message to tell. Opens no undo step; the caller brings
// bridges and elements up to date.
[[nodiscard]] bool Load(exchange::LoadJob& job, QString* error, const MergeInto* merge = nullptr);

} // namespace native
