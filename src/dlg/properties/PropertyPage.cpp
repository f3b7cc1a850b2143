// The page protocol's base (the moc of PropertyPage.h builds with this file).
#include "dlg/properties/PropertyPage.h"
