#pragma once

#include "Platform/Win32/Types.h"

#include <array>
#include <memory>

// The keyboard and mouse-button state. Each input message carries the state as it was when
// the input happened; a thread sees that state while it handles the message (GetKeyState),
// whatever happened to the keys since. GetAsyncKeyState reads the state of the moment.
namespace Platform {

using SHORT = std::int16_t;

// Down: the sign bit (0xFF80 as a whole); toggled (Caps Lock and the like): bit 0.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
// The calling thread's 256 key bytes: 0x80 down, 0x01 toggled.
bool GetKeyboardState(BYTE* state);

using CKeyStates = std::array<BYTE, 256>;

// The layer's own: the state of the moment, which the input back-end changes; the thread's
// message queue keeps the state it handles its messages with.
std::shared_ptr<const CKeyStates> SnapshotAsyncKeyStates();
void SetAsyncKeyDown(int virtualKey, bool down);
void ResetAsyncKeyStates();

} // namespace Platform
