#pragma once

#include "Platform/Win32/Types.h"

namespace Zorvik::GUI {

// A window message as it reached a window, with the answer its handling gives.
class INativeEvent {
public:
    virtual Platform::UINT GetMessage() const = 0;
    virtual Platform::WPARAM GetWParam() const = 0;
    virtual Platform::LPARAM GetLParam() const = 0;
    virtual Platform::HWND GetSystemObject() const = 0;
    virtual Platform::LRESULT GetResult() const = 0;
    // The answer the window procedure returns.
    virtual void SetResult(Platform::LRESULT result) = 0;
    virtual ~INativeEvent() = default;
};

} // namespace Zorvik::GUI
