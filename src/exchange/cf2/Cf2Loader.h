#pragma once
// Opening a CF2 die file into a new drawing: the reader turns the bytes into
// figures first, and only a file read whole changes the drawing. The current
// section then takes the file's title as its name and the figures become its
// elements through the general loader.
#include "exchange/Loader.h"

namespace cf2 {

// The format table's loader for CF2; false, the drawing unchanged and
// *error saying why, when the file cannot be read.
[[nodiscard]] bool Load(exchange::LoadJob& job, QString* error);

} // namespace cf2
