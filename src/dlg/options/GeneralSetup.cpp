/*
 * Sets up the option tree dialog's object name and its translated caption.
 */
#include "dlg/options/GeneralSetup.h"

#include "options/LanguageTable.h"

namespace dlg {

GeneralSetup::GeneralSetup(QWidget* parent) : gui::COptionTreeDlg(parent)
{
    setObjectName(QStringLiteral("GeneralSetup"));
    setWindowTitle(Translate(kCaption));
}

} // namespace dlg
