/*
 * Adds the overwrite question to the prepared flags, then runs the system's save dialog.
 */
#include "Zorvik/GUI/Dialogs/CFileSaveDialog.h"

#include "Platform/Shell/FileDialogs.h"

namespace Zorvik::GUI::Dialogs {

int CFileSaveDialog::ShowSystemDialog(Platform::OPENFILENAME& record)
{
    record.Flags |= Platform::OFN_OVERWRITEPROMPT;
    return Platform::GetSaveFileName(&record) ? 1 : 0;
}

} // namespace Zorvik::GUI::Dialogs
