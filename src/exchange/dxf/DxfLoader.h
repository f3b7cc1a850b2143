#pragma once
// Opening a ".dxf" file into a new drawing: the current section takes the
// file's title, its model space and blocks are read, the installed
// DxfImportChooser asked which to insert, model space placed at its own
// coordinates and the blocks inserted into the current section side by side
// in rows that wrap at the chosen page width, above model space, through the
// section's coordinate-based add operations (DxfSectionSink); lengths in
// millimetres after the header's $INSUNITS; the current line type is left as
// the last entity's. Nothing is inserted after Cancel, which still loads.
#include "exchange/Loader.h"

namespace dxf {

inline constexpr int kTextTilted = 2404;
inline constexpr int kTextBinary = 2352;
inline constexpr int kTextUnitsNotLength = 2356;

// The format table's loader for DXF; false, with the reason, when the file
// is damaged, binary, holds no figure or its blocks expand without end.
[[nodiscard]] bool Load(exchange::LoadJob& job, QString* error);

} // namespace dxf
