#pragma once

#include "Zorvik/GUI/Dialogs/CFileDialog.h"

namespace Zorvik::GUI::Dialogs {

// Asks before a file that exists is replaced.
class CFileSaveDialog : public CFileDialog {
public:
    CFileSaveDialog() : CFileDialog(true) {}

protected:
    int ShowSystemDialog(Platform::OPENFILENAME& record) override;
};

} // namespace Zorvik::GUI::Dialogs
