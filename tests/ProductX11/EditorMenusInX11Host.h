#pragma once

#include "PlatformX11/X11TestHost.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <functional>
#include <string>

namespace ProductX11Tests {

// Opens a menu of the editor with a click of the button at (x, y) in the editor's window, takes
// the entry that the given number of Up presses reaches from no entry, and answers the top-level
// window of that title once it shows; None when the menu or the window never shows. A window
// of the host's own (`hosts`) is no menu.
inline Window ChooseEditorMenuEntry(X11Tests::CX11TestHost& host, const std::function<void()>& idle, int x, int y,
                                    unsigned int button, int upPresses, const std::string& title, Window hosts = None)
{
    host.ClickIn(host.GetEditorWindow(), x, y, button);
    if (!X11Tests::IdleUntil([&] { return host.FindShownTopLevelWindow([&](Window window) { return window != hosts; }) != None; },
                             idle))
        return None;
    for (int press = 0; press < upPresses; ++press)
        host.TypeKey(XK_Up);
    host.TypeKey(XK_Return);
    const auto titled = [&](Window window) { return host.GetTitle(window) == title; };
    Window shown = None;
    X11Tests::IdleUntil([&] { return (shown = host.FindShownTopLevelWindow(titled)) != None; }, idle);
    return shown;
}

// Whether the window is transient for the host's own window.
inline bool IsOwnedByTheHostsWindow(const X11Tests::CX11TestHost& host, Window window)
{
    Window owner = None;
    return XGetTransientForHint(host.GetDisplay(), window, &owner) != 0 && owner == host.GetWindow();
}

} // namespace ProductX11Tests
