/*
 * Sets up the factory line types and a document view with its first paint done, the paint going
 * into devices that draw nothing.
 */
#include "support/FirstView.h"

namespace bench {

FactoryLinetypes::FactoryLinetypes()
{
    for (const SpecialLinetype::Registration& r : SpecialLinetype::Registrations())
        table.RegisterSymbolicName(QString::fromLatin1(r.name), r.number, r.kind);
    table.Load(QStringLiteral(MORVEK_SOURCE_DIR));
    table.CreateContrastLinetype(platform::rgb(255, 255, 255));
}

FirstView::FirstView(CMorvekDoc& doc)
{
    view.OnInitialUpdate(&doc, kViewWidth, kViewHeight);
    // The paint comes after OnInitialUpdate, so it works on the view already set up for this
    // document and size.
    view.Paint(drawing, overlay, kViewWidth, kViewHeight);
}

} // namespace bench
