/*
 * Reads an extended standard from the job's bytes and builds the job's drawing from it. Once the
 * table parses, the host gets the four main dimensions, then merges each component in table order.
 * Empty x, y and rotation texts are set to "0" before the merge. Each section a merge appends is
 * copied into the first section and then deleted, and at the end the first section is made current
 * and its bridges refreshed.
 */
#include "exchange/native/StandardLoader.h"

#include "drawing/Drawing.h"
#include "edit/LayerOperations.h"
#include "exchange/native/StandardTable.h"
#include "section/Section.h"

namespace native {

bool LoadStandard(exchange::LoadJob& job, QString* error)
{
    SpecStandardTable table;
    if (!table.Read(job.bytes, error))
        return false;

    exchange::LoadHost& host = *job.host;
    ::Drawing& drawing = job.drawing;
    host.SetStandardDimensions(table.A, table.B, table.H, table.MatThick);

    Section* const first = drawing.Sections().front().get();
    for (int i = 0; i < table.GetCount(); ++i) {
        SpecStandardComponent component = table.Component(i);
        for (QString* place : {&component.x, &component.y, &component.rotation}) {
            if (place->isEmpty())
                *place = QStringLiteral("0");
        }
        const int before = drawing.GetSectionCount();
        // A component that cannot be merged has been told and is left out.
        if (!host.MergeComponent(table.ComponentPath(i, job.fileName), component.name, component))
            continue;
        // The merge appends its sections after the count taken before it. Copying from there on
        // and then deleting from the end brings the count back to that value, ready for the next
        // component.
        for (int n = before; n < drawing.GetSectionCount(); ++n)
            CopySectionElements(first, drawing.GetSection(n), 0);
        while (drawing.GetSectionCount() > before)
            drawing.DeleteSection(drawing.GetSectionCount() - 1);
    }
    drawing.SetCurrent(first);
    drawing.RefreshAllBridges();
    return true;
}

} // namespace native
