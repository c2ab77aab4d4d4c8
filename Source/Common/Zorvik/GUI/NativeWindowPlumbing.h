#pragma once

// What native windows and native widgets share of their window's plumbing: a state applied on
// the window's thread, the invoker's message and the default processing of the subclassed window.

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/GUI/CWin32ThreadInvokerBase.h"
#include "Zorvik/GUI/INativeEvent.h"

#include "Platform/Win32/Windows.h"

namespace Zorvik::GUI {

// A show or enable state of a native window or native widget: stored at once; the window, when
// there is one, takes it on its own thread, directly when called there, else through the
// window's invoker (a direct call would send to the window's thread and could wait for a thread
// that waits for this one). The change event is raised on the caller's thread, window or not.
template <class T>
void ChangeWindowState(T& object, bool& stored, bool value, void (T::*apply)(), Platform::HWND window,
                       CWin32ThreadInvokerBase& invoker, Core::CEventProvider& changed)
{
    if (value == stored)
        return;
    stored = value;
    if (window != nullptr) {
        if (invoker.IsInvokerThread())
            (object.*apply)();
        else
            invoker.InvokeAsync(new Core::TCommand<T, void>(&object, apply), true);
    }
    changed.Notify();
}

// The pre-processing of the invoker's message: the command it names runs when the object's
// invoker is its own one; false then, as the message needs nothing more.
inline bool PassesInvokerMessage(System::IThreadInvoker* current, CWin32ThreadInvokerBase& own, INativeEvent& event)
{
    if (current == &own && own.RunPendingCommand(event.GetWParam(), event.GetLParam())) {
        event.SetResult(0);
        return false;
    }
    return true;
}

// The default processing of a subclassed window: the procedure it had before, else the
// system's; an event of another window, or one after the window went, answers 0.
inline void CallPreviousWindowProc(Platform::HWND window, Platform::WNDPROC previous, INativeEvent& event)
{
    if (window == nullptr || event.GetSystemObject() != window) {
        event.SetResult(0);
        return;
    }
    const Platform::WNDPROC procedure = previous != nullptr ? previous : &Platform::DefWindowProc;
    event.SetResult(Platform::CallWindowProc(procedure, window, event.GetMessage(), event.GetWParam(), event.GetLParam()));
}

} // namespace Zorvik::GUI
