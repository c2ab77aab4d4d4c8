/*
 * Binds framework objects to native windows by storing raw pointers as window properties. Each
 * typed getter and setter pair shares one property name and goes through the two generic
 * functions, so a widget and a window object can be bound to the same handle side by side.
 */
#include "Zorvik/GUI/WindowProperties.h"

#include "Zorvik/GUI/ModuleUniqueName.h"

#include "Platform/Win32/Windows.h"

namespace Zorvik::GUI {

namespace {

const char* WidgetBasePropertyName()
{
    // Built on the first call and then kept, so the returned pointer stays valid after the
    // function returns.
    static const Core::CCharString name = MakeModuleUniqueName("_CWidgetBase::Ptr_");
    return name.GetString();
}

const char* WindowBasePropertyName()
{
    static const Core::CCharString name = MakeModuleUniqueName("_CWindowBase::Ptr_");
    return name.GetString();
}

} // namespace

void* GetWindowProperty(Platform::HWND hwnd, const char* name)
{
    if (!Platform::IsWindow(hwnd))
        return nullptr;
    return Platform::GetProp(hwnd, name);
}

void SetWindowProperty(Platform::HWND hwnd, const char* name, void* pointer)
{
    if (pointer != nullptr)
        Platform::SetProp(hwnd, name, pointer);
    else
        Platform::RemoveProp(hwnd, name);
}

CWidgetBase* GetWidgetBaseOfWindow(Platform::HWND hwnd)
{
    // The cast is exact because the setter converts to CWidgetBase* before the pointer becomes
    // void*.
    return static_cast<CWidgetBase*>(GetWindowProperty(hwnd, WidgetBasePropertyName()));
}

void SetWidgetBaseOfWindow(Platform::HWND hwnd, CWidgetBase* widget)
{
    SetWindowProperty(hwnd, WidgetBasePropertyName(), widget);
}

CWindowBase* GetWindowBaseOfWindow(Platform::HWND hwnd)
{
    return static_cast<CWindowBase*>(GetWindowProperty(hwnd, WindowBasePropertyName()));
}

void SetWindowBaseOfWindow(Platform::HWND hwnd, CWindowBase* window)
{
    SetWindowProperty(hwnd, WindowBasePropertyName(), window);
}

} // namespace Zorvik::GUI
