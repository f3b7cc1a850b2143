#pragma once
// Extended standards (".nst"): a drawing built from component drawings. The
// standard's dimensions are set first (the variables A, B, H and MatThick,
// which the components' own never replace); each component's drawing, found
// beside the standard, is merged with its variable pairs overriding its
// variables and its nodes turned about its place, and its layers are copied
// into the first layer at once (once per placement), so that a standard of
// many components never needs more layers than a drawing holds. A component
// that cannot be merged is told and left out.
#include "exchange/Loader.h"

namespace native {

// The format table's loader for extended standards: builds the drawing,
// which is new, through the job's host. False, with the reason, when the
// standard itself cannot be read.
[[nodiscard]] bool LoadStandard(exchange::LoadJob& job, QString* error);

} // namespace native
