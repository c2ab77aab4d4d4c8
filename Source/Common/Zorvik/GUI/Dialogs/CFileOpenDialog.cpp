/*
 * Shows the system's open dialog and turns its answer into 1 or 0.
 */
#include "Zorvik/GUI/Dialogs/CFileOpenDialog.h"

#include "Platform/Shell/FileDialogs.h"

namespace Zorvik::GUI::Dialogs {

int CFileOpenDialog::ShowSystemDialog(Platform::OPENFILENAME& record)
{
    return Platform::GetOpenFileName(&record) ? 1 : 0;
}

} // namespace Zorvik::GUI::Dialogs
