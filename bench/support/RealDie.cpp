/*
 * Builds benchmark dies from the carton drawing in the source tree. LoadCarton opens it, takes the
 * smallest spacing of its placements as the pitch, and replaces those placements with one at the
 * origin. MakeRealDie then copies the carton's elements into a near-square grid as explicit
 * elements. KeptRealDieFile caches each die's written bytes by size and layout; OpenRealDie and
 * RealDiePath use those bytes.
 */
#include "support/RealDie.h"

#include "document/MorvekDoc.h"
#include "element/Element.h"
#include "geometry/Instance.h"
#include "section/Section.h"

#include <QFile>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// The smallest positive step between the placements' offsets along one axis,
// or `fallback` when all stand on one line.
double SmallestStep(const std::vector<double>& offsets, double fallback)
{
    double step = 0.0;
    for (double a : offsets)
        for (double b : offsets) {
            // Every ordered pair is compared, so the search grows with the square of the count.
            // The 1e-6 bound skips a placement paired with itself; offsets 0, 185 and 370 give
            // 185.
            const double d = b - a;
            if (d > 1e-6 && (step == 0.0 || d < step))
                step = d;
        }
    return step > 0.0 ? step : fallback;
}

RealDie LoadCarton()
{
    QFile f(QStringLiteral(MORVEK_SOURCE_DIR "/tests/data/box_die.n"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("box_die.n not readable");
    RealDie die;
    die.doc = std::make_unique<CMorvekDoc>();
    QString error;
    if (!die.doc->LoadFile(QStringLiteral("box_die.n"), f.readAll(), &error))
        throw std::runtime_error(error.toStdString());
    Section& layer = *die.doc->GetDrawing().GetSection(0);
    // The offsets are read from section 0 before ClearInstances discards them.
    std::vector<double> xs, ys;
    for (int i = 0; i < layer.GetInstanceCount(); ++i) {
        xs.push_back(layer.GetInstance(i).dx);
        ys.push_back(layer.GetInstance(i).dy);
    }
    // A layer always holds its original placement, or its file is refused.
    layer.ClearInstances();
    layer.NewInstance(0.0, 0.0, 0.0);
    // Measured after the single origin placement, so the box covers one copy only.
    layer.GetBoundingBox(die.cartonMin, die.cartonMax, false, false);
    // An axis with no positive step falls back to the carton's extent plus 5, so copies still get
    // a gap.
    die.pitch = {SmallestStep(xs, die.cartonMax.x - die.cartonMin.x + 5.0),
                 SmallestStep(ys, die.cartonMax.y - die.cartonMin.y + 5.0)};
    die.columns = die.rows = 1;
    die.elements = layer.GetSlotsInUse();
    // The carton's centre lies inside its body panel.
    die.inside = {(die.cartonMin.x + die.cartonMax.x) / 2, (die.cartonMin.y + die.cartonMax.y) / 2};
    return die;
}

} // namespace

RealDie Carton()
{
    return LoadCarton();
}

RealDie MakeRealDie(int elements, bool touching)
{
    RealDie die = LoadCarton();
    // The pitch becomes the box size, so each copy's right and top edges lie on its neighbours'
    // left and bottom edges.
    if (touching)
        die.pitch = die.cartonMax - die.cartonMin;
    Section& layer = *die.doc->GetDrawing().GetSection(0);
    // The carton's elements are gathered before any duplication, so the loop copies only the
    // original and never the copies it adds.
    std::vector<const CElement*> carton;
    for (const CElement* e : layer)
        carton.push_back(e);
    const int perCarton = static_cast<int>(carton.size());
    // Ceiling division, then a near-square grid: 5,049 elements at 51 per carton give 99 copies,
    // 10 columns and 10 rows.
    const int copies = (elements + perCarton - 1) / perCarton;
    die.columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(copies))));
    die.rows = (copies + die.columns - 1) / die.columns;
    // Copy 0 is the original at the origin; copy k goes to column k % columns and row k / columns.
    for (int k = 1; k < copies; ++k) {
        CInstance placement;
        placement.dx = (k % die.columns) * die.pitch.x;
        placement.dy = (k / die.columns) * die.pitch.y;
        for (const CElement* e : carton)
            (void)layer.AddDuplicatedAbout(*e, placement, {0.0, 0.0}, true);
    }
    // Counted again, since whole copies can give more elements than were asked for.
    die.elements = layer.GetSlotsInUse();
    return die;
}

QByteArray RealDieFile(int elements, bool touching)
{
    return MakeRealDie(elements, touching).doc->WriteFile();
}

const QByteArray& KeptRealDieFile(int elements, bool touching)
{
    static std::map<std::pair<int, bool>, QByteArray> files;
    const std::pair<int, bool> key{elements, touching};
    auto it = files.find(key);
    if (it == files.end())
        it = files.emplace(key, RealDieFile(elements, touching)).first;
    return it->second;
}

std::unique_ptr<CMorvekDoc> OpenRealDie(int elements, bool touching)
{
    auto doc = std::make_unique<CMorvekDoc>();
    QString error;
    if (!doc->LoadFile(QStringLiteral("die.n"), KeptRealDieFile(elements, touching), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::abort();
    }
    return doc;
}

void FlushCaches()
{
    // 64 MiB, touched once every 64 bytes, which is one touch per cache line on common processors.
    static std::vector<char> buffer(64u << 20);
    for (std::size_t i = 0; i < buffer.size(); i += 64)
        buffer[i] = static_cast<char>(buffer[i] + 1);
    // The volatile sink keeps the compiler from dropping the read loop.
    volatile char sink = 0;
    for (std::size_t i = 0; i < buffer.size(); i += 64)
        sink = static_cast<char>(sink + buffer[i]);
}

} // namespace bench
