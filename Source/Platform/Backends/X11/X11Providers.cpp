#include "Platform/Backends/X11/CDrawnMenus.h"
#include "Platform/Backends/X11/CDrawnMessageBox.h"
#include "Platform/Backends/X11/CX11FileDialogs.h"
#include "Platform/Shell/FileDialogs.h"
#include "Platform/Shell/MessageBox.h"

namespace Platform::X11 {

namespace {

// Linked into a program, the back-end shows its message boxes, popup menus and file dialogs
// unless a test or the program sets providers of its own.
const bool providersRegistered = (RegisterDefaultMessageBoxProvider(&CX11MessageBoxes::GetInstance()),
                                  RegisterDefaultMenuProvider(&CX11Menus::GetInstance()),
                                  RegisterDefaultFileDialogProvider(&CX11FileDialogs::GetInstance()), true);

} // namespace

} // namespace Platform::X11
