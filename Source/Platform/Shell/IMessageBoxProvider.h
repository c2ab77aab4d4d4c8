#pragma once

#include "Platform/Win32/Types.h"

namespace Platform {

// Shows message boxes for a back-end. Returns the button pressed (IDOK, ...), 0 when the
// box could not be shown.
class IMessageBoxProvider {
public:
    virtual int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) = 0;
    // A box with up to four buttons of their own, labelled by the lines of labels: answers
    // the first button's identifier (IDCUSTOM1, 23) and the next ones after it, IDTIMEOUT when
    // the time-out (milliseconds, none when 0 or less) ran out first, 0 when it failed.
    virtual int ShowCustomMessageBox(HWND owner, const char* text, const char* caption, UINT type,
                                     const char* labels, int timeout) = 0;
    virtual ~IMessageBoxProvider() = default;
};

} // namespace Platform
