#pragma once

#include "Zorvik/GUI/IObject.h"
#include "Zorvik/GUI/ISystemObject.h"

namespace Zorvik::GUI {

class CDefaultButtonManager;
class IWidget;

// A top-level window of the toolkit. A native window marked as a null window is never taken
// as a parent by the toolkit's windows: hidden helper windows carry the mark.
class IWindow : public virtual IObject, public virtual ISystemObject {
public:
    virtual Platform::HWND GetSystemObject() const = 0;
    virtual void MakeTopMost() = 0;
    // Raised when the user closes the window.
    virtual Core::IEventProvider* GetCloseEvent() = 0;
    virtual Core::IEventProvider* GetMoveEvent() = 0;
    virtual void SetTitle(const char* title) = 0;
    virtual const char* GetTitle() = 0;
    virtual IWidget* GetContent() = 0;
    // An owned content widget is deleted with the window.
    virtual void SetContent(IWidget* content, bool owned) = 0;
    virtual CDefaultButtonManager* GetDefaultButtonManager() = 0;
    virtual void SetCloseOnEscape(bool close) = 0;
    virtual void SetOwner(Platform::HWND owner) = 0;
    // Runs a modal loop until EndModal or until the window is gone; shows nothing itself.
    virtual void RunModal(bool disableOwner) = 0;
    virtual void EndModal() = 0;
    virtual void SetModal(bool modal) = 0;

    // False for a window without the mark and for a handle that is not a window.
    static bool IsNullWindow(Platform::HWND hwnd);
    static void SetNullWindow(Platform::HWND hwnd, bool isNull);
};

} // namespace Zorvik::GUI
