/*
 * Declares the open variant of CFileDialog, which asks for the initial folder to be forced.
 */
#pragma once

#include "Zorvik/GUI/Dialogs/CFileDialog.h"

namespace Zorvik::GUI::Dialogs {

class CFileOpenDialog : public CFileDialog {
public:
    CFileOpenDialog() : CFileDialog(true) {}

protected:
    int ShowSystemDialog(Platform::OPENFILENAME& record) override;
};

} // namespace Zorvik::GUI::Dialogs
