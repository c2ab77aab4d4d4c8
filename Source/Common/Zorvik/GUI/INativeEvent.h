#pragma once

#include "Platform/Win32/Types.h"

namespace Zorvik::GUI {

// A window message as it reached a window, with the answer its processing gives.
class INativeEvent {
public:
    virtual const Platform::MSG& GetMessage() const = 0;
    virtual void SetResult(Platform::LRESULT result) = 0;
    virtual Platform::LRESULT GetResult() const = 0;
    virtual ~INativeEvent() = default;
};

} // namespace Zorvik::GUI
