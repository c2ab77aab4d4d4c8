/*
 * Holds one window message, whose parameters stay fixed after construction, together with the one
 * part that can change: the result. Views refer to this object instead of copying it, so a result
 * set through a view can be read back here afterwards.
 */
#pragma once

#include "Zorvik/GUI/IEvent.h"

namespace Zorvik::GUI {

// One message of a window procedure: the native event and its own plain view.
class CWin32NativeEvent : public virtual IEvent, public INativeEvent {
public:
    CWin32NativeEvent(Platform::HWND window, Platform::UINT message, Platform::WPARAM wParam,
                      Platform::LPARAM lParam);
    // The same message; the answer starts at 0.
    explicit CWin32NativeEvent(const INativeEvent& other);
    // Written out because the implicit copy constructor would also copy m_result; going through
    // the INativeEvent constructor makes the copy start with a result of 0.
    CWin32NativeEvent(const CWin32NativeEvent& other) : CWin32NativeEvent(static_cast<const INativeEvent&>(other)) {}
    CWin32NativeEvent& operator=(const CWin32NativeEvent&) = delete;

    INativeEvent& GetNativeEvent() const override;
    Platform::UINT GetMessage() const override { return m_message; }
    Platform::WPARAM GetWParam() const override { return m_wParam; }
    Platform::LPARAM GetLParam() const override { return m_lParam; }
    Platform::HWND GetSystemObject() const override { return m_window; }
    Platform::LRESULT GetResult() const override { return m_result; }
    void SetResult(Platform::LRESULT result) override { m_result = result; }

private:
    Platform::UINT m_message;
    Platform::WPARAM m_wParam;
    Platform::LPARAM m_lParam;
    Platform::HWND m_window;
    Platform::LRESULT m_result = 0;
};

} // namespace Zorvik::GUI
