// The page protocol's base (the moc of PropertyPage.h builds with this file).
#include "dlg/properties/PropertyPage.h"

#include <QLineEdit>

namespace dlg {

std::vector<QLineEdit*> PropertyPage::NumberFields() const
{
    std::vector<QLineEdit*> fields;
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (edit->isEnabled() && !edit->isReadOnly() && edit->validator())
            fields.push_back(edit);
    return fields;
}

} // namespace dlg
