#pragma once
// A real-shaped die for the benchmarks: the carton die of tests/data/box_die.n
// repeated in a step-and-repeat layout, every copy written out as explicit
// rules (the layer holds no instances), as a die shop's CAD writes a sheet.
// The copies stand at the pitch of the file's own layout (185 × 150 mm for a
// 172 × 138 mm carton of 51 rules), in columns and rows as near square as the
// count allows: 5,049 elements are 10 × 10 cartons, 500,004 are 100 × 99.
#include "geometry/Coord.h"

#include <QByteArray>

#include <memory>

class CMorvekDoc;

namespace bench {

struct RealDie {
    std::unique_ptr<CMorvekDoc> doc; // section 0 holds the copies
    int columns = 0;
    int rows = 0;
    int elements = 0;            // elements in section 0
    die::coord pitch;            // from one copy to the next (x: column, y: row)
    die::coord cartonMin;        // the first copy's box
    die::coord cartonMax;
    // A point inside the first copy's contour (for Outline by Click), and
    // the same point in copy (column, row).
    die::coord inside;
    die::coord InsideOf(int column, int row) const
    {
        return {inside.x + column * pitch.x, inside.y + row * pitch.y};
    }
};

// The carton alone: box_die.n with its instances taken away (one copy).
RealDie Carton();
// At least `elements` elements (whole copies), built in memory. With
// `touching` the copies stand at the carton's own size, so that each copy's
// border rules run over its neighbours' (work for Clear Common Lines).
RealDie MakeRealDie(int elements, bool touching = false);
// The same die as the bytes of its native file.
QByteArray RealDieFile(int elements, bool touching = false);
// Those bytes made once per size and layout and kept for the program's life.
const QByteArray& KeptRealDieFile(int elements, bool touching = false);
// A document that has opened those bytes as File > Open does; aborts with
// the reader's message when it refuses them.
std::unique_ptr<CMorvekDoc> OpenRealDie(int elements, bool touching = false);

// Empties the processor's caches (writes and reads a buffer larger than the
// last-level cache), for a cold measurement of a step on data touched a
// while ago.
void FlushCaches();

} // namespace bench
