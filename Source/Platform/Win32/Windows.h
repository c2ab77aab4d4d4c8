#pragma once

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Types.h"

// Window classes, windows, their data words and properties. A window belongs to the thread
// that created it; only that thread may destroy it. Asking about a destroyed window is safe.
namespace Platform {

ATOM RegisterClassEx(const WNDCLASSEX* record);
bool UnregisterClass(const char* className, HINSTANCE instance);

// Sends WM_NCCREATE and WM_CREATE with the CREATESTRUCT; a false WM_NCCREATE or a -1 from
// WM_CREATE destroys the new window and gives null. For a child window, menu is its id.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// A window the layer did not create, as a back-end meets it (the host's window): it has a
// place and can be a parent and be subclassed, but no class and no procedure of its own.
HWND CreateForeignWindow(HWND parent, DWORD style, int x, int y, int width, int height);
// Sends WM_DESTROY, destroys the children, sends WM_NCDESTROY, then frees the handle.
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
// The window's client area: (0, 0) to its width and height.
bool GetClientRect(HWND hwnd, RECT* rect);
// The identifier of the thread that created the window (0 when it is not a window).
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC procedure, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// GWLP_* indexes, or byte offsets into the class's extra window bytes.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);

// Property names compare without regard to ASCII case.
bool SetProp(HWND hwnd, const char* name, HANDLE data);
HANDLE GetProp(HWND hwnd, const char* name);
HANDLE RemoveProp(HWND hwnd, const char* name);

} // namespace Platform
