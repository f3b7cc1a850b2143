#pragma once
// Opening a DDES3 die file into a new drawing: the first block defined with
// the blocks it includes. The reader turns the bytes into figures first, and
// only a file read whole changes the drawing. The current section then takes
// the file's title as its name and the figures become its elements through
// the general loader. The records left out for too few values, and a file
// that ends without EOF, are noted.
#include "exchange/Loader.h"

namespace dd3 {

// The format table's loader for DDES3; false, the drawing unchanged and
// *error saying why, when the file cannot be read.
[[nodiscard]] bool Load(exchange::LoadJob& job, QString* error);

} // namespace dd3
