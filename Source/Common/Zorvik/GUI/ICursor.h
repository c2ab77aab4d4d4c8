#pragma once

#include "Platform/Win32/Types.h"

namespace Zorvik::GUI {

class CCursor;

// A holder of a native cursor.
class ICursor {
public:
    // Null when the holder has no cursor.
    virtual Platform::HCURSOR GetSystemObject() const = 0;
    virtual Platform::HCURSOR GetSystemObject() = 0;
    // Further holders of the same cursor, owned by the caller.
    virtual CCursor* Share() const = 0;
    virtual CCursor* Clone() const = 0;
    virtual ~ICursor() = default;
};

} // namespace Zorvik::GUI
