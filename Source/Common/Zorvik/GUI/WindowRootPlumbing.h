#pragma once

// What the roots of native windows and native widgets share of their stored state: a flag or an
// opacity kept while there is no window and applied to the window when there is one.

#include "Zorvik/Core/CEventProvider.h"

#include "Platform/Win32/Types.h"

#include <algorithm>

namespace Zorvik::GUI {

// Stores a show or enable flag, applies it to the window when there is one and raises the
// change event; nothing when the flag does not change.
inline void ChangeRootFlag(bool& stored, bool value, Platform::HWND window, void (*apply)(Platform::HWND, bool),
                           Core::CEventProvider& changed)
{
    if (value == stored)
        return;
    stored = value;
    if (window != nullptr)
        apply(window, value);
    changed.Notify();
}

// Stores the opacity, clamped to 0 to 1, lets show apply it and raises the change event;
// nothing when it does not change.
template <class TShow>
void ChangeRootOpacity(float& stored, float opacity, TShow&& show, Core::CEventProvider& changed)
{
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (opacity == stored)
        return;
    stored = opacity;
    show();
    changed.Notify();
}

} // namespace Zorvik::GUI
