#pragma once

#include "Platform/Win32/Types.h"

namespace Platform {

// Shows message boxes for a back-end. Returns the button pressed (IDOK, ...), 0 when the
// box could not be shown.
class IMessageBoxProvider {
public:
    virtual int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) = 0;
    virtual ~IMessageBoxProvider() = default;
};

} // namespace Platform
