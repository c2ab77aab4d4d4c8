#pragma once

#include "Platform/Win32/Types.h"

// Shared between the window functions and the message functions.
namespace Platform {

// Calls the window's current procedure (DefWindowProc when it has none); 0 for a dead window.
LRESULT CallProcedureOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Has the window's own thread destroy it, waiting until it did.
void SendDestroyRequest(HWND hwnd);

} // namespace Platform
