#pragma once

#include "Platform/Win32/Types.h"

namespace Zorvik::GUI {

// Modal message boxes with one OK button and an icon; each answers the pressed button's
// identifier, 0 when the box could not be shown.
int ShowErrorMessageBox(Platform::HWND owner, const char* text, const char* caption);
int ShowInfoMessageBox(Platform::HWND owner, const char* text, const char* caption);
int ShowWarningMessageBox(Platform::HWND owner, const char* text, const char* caption);

// A message box with up to four buttons of its own and an optional time-out, filled by the
// caller.
struct CustomMessageBox {
    enum EIcon { kIconNone = 0, kIconInformation = 1, kIconError = 2, kIconWarning = 3 };

    Platform::HWND owner = nullptr;
    const char* text = nullptr;
    const char* caption = nullptr;
    const char* labels[4] = {nullptr, nullptr, nullptr, nullptr};
    // More than 4 counts as 4.
    int labelCount = 0;
    // Milliseconds; none unless positive.
    int timeOut = 0;
    int icon = kIconNone;

    // The index (0 to 3) of the button that closed the box, or -1 (time-out, failure).
    int Show() const;
};

} // namespace Zorvik::GUI
