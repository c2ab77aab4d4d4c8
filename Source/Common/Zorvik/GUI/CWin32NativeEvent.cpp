#include "Zorvik/GUI/CWin32NativeEvent.h"

namespace Zorvik::GUI {

CWin32NativeEvent::CWin32NativeEvent(Platform::HWND window, Platform::UINT message, Platform::WPARAM wParam,
                                     Platform::LPARAM lParam)
    : m_message(message), m_wParam(wParam), m_lParam(lParam), m_window(window)
{
}

CWin32NativeEvent::CWin32NativeEvent(const INativeEvent& other)
    : CWin32NativeEvent(other.GetSystemObject(), other.GetMessage(), other.GetWParam(), other.GetLParam())
{
}

// The event is its own native event; views hand out a writable one through a const call.
INativeEvent& CWin32NativeEvent::GetNativeEvent() const
{
    return const_cast<CWin32NativeEvent&>(*this);
}

} // namespace Zorvik::GUI
