/*
 * Loads a DDES3 die file in three steps: it parses the file whole, emits the figures through the
 * general loader, and adds the reader's notes only when emission succeeds.
 */
#include "exchange/dd3/Dd3Loader.h"

#include "exchange/GeneralLoader.h"
#include "exchange/dd3/Dd3Reader.h"

bool dd3::Load(exchange::LoadJob& job, QString* error)
{
    Drawing drawing;
    if (!Dd3Reader::Parse(job.bytes, drawing, error))
        return false;
    const bool emitted =
        exchange::EmitFigures(job, [&](general_loader& loader) { return Dd3Reader::Emit(drawing, loader, error); });
    if (emitted)
        job.notes << Dd3Reader::Notes(drawing);
    return emitted;
}
