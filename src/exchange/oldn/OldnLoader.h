#pragma once
// Drawings in the older text layout: the reader checks the whole file first,
// so only a file read whole changes the drawing, and then hands over its
// figures one by one as it places them. Each placed figure becomes an
// element, its nodes merged with the nodes already there, with the line
// type, ptg and bridges by count that the file gives.
#include "exchange/Loader.h"

namespace oldn {

// How the figures come into the drawing: into its current section, which
// takes the file's title (opening), or into a new section of their own
// named after the file's name up to its first ".", made current (File >
// Merge).
enum class Into { CurrentSection, NewSection };

// The format table's loader for the older text layout (Into::CurrentSection);
// false, with the reason, when the file cannot be read.
//
// Into::NewSection: the merge of such a drawing into an existing one. False,
// the drawing as it was, when the file cannot be read, the drawing holds as
// many sections as it may or the file yields no figure; *error is then the
// whole message to tell (empty: nothing to tell). What was left out is in
// job.notes.
[[nodiscard]] bool Load(exchange::LoadJob& job, QString* error, Into into = Into::CurrentSection);

} // namespace oldn
