/*
 * Holds the key bytes of the moment in one mutex-guarded table and serves a thread's own view from
 * a snapshot. SetAsyncKeyDown changes the table and SnapshotAsyncKeyStates copies it into an
 * immutable array; GetKeyState and GetKeyboardState read the array kept by the calling thread's
 * queue, while GetAsyncKeyState reads the table itself.
 */
#include "Platform/Win32/KeyState.h"

#include "Platform/System/Threads.h"
#include "Platform/Win32/CThreadQueues.h"

#include <cstring>
#include <mutex>

namespace Platform {

namespace {

struct CAsyncKeys {
    std::mutex mutex;
    CKeyStates states{};
};

CAsyncKeys& AsyncKeys()
{
    static CAsyncKeys keys;
    return keys;
}

// Kept by the thread's queue, not in a thread_local with a destructor, which would keep the
// module mapped after dlclose while the thread runs.
std::shared_ptr<const CKeyStates> ThreadStates()
{
    // Null for a thread without a queue; the readers then report all keys as up.
    const std::shared_ptr<CMessageQueue> queue = CThreadQueues::GetInstance().Find(GetCurrentThreadId());
    return queue != nullptr ? queue->GetKeyStates() : nullptr;
}

// The down bit makes the result negative: 0x81 gives 0xFF81, while 0x01 gives 1.
SHORT ToKeyState(BYTE state)
{
    SHORT result = (state & 0x80) != 0 ? static_cast<SHORT>(0xFF80) : 0;
    return static_cast<SHORT>(result | (state & 0x01));
}

bool IsKeyIndex(int virtualKey)
{
    return virtualKey >= 0 && virtualKey < 256;
}

} // namespace

SHORT GetKeyState(int virtualKey)
{
    if (!IsKeyIndex(virtualKey))
        return 0;
    const std::shared_ptr<const CKeyStates> states = ThreadStates();
    return states != nullptr ? ToKeyState((*states)[static_cast<std::size_t>(virtualKey)]) : 0;
}

SHORT GetAsyncKeyState(int virtualKey)
{
    if (!IsKeyIndex(virtualKey))
        return 0;
    CAsyncKeys& keys = AsyncKeys();
    std::lock_guard lock(keys.mutex);
    return ToKeyState(keys.states[static_cast<std::size_t>(virtualKey)]);
}

bool GetKeyboardState(BYTE* state)
{
    if (state == nullptr)
        return false;
    const std::shared_ptr<const CKeyStates> states = ThreadStates();
    if (states == nullptr)
        std::memset(state, 0, 256);
    else
        std::memcpy(state, states->data(), 256);
    return true;
}

std::shared_ptr<const CKeyStates> SnapshotAsyncKeyStates()
{
    CAsyncKeys& keys = AsyncKeys();
    std::lock_guard lock(keys.mutex);
    return std::make_shared<const CKeyStates>(keys.states);
}

void SetAsyncKeyDown(int virtualKey, bool down)
{
    if (!IsKeyIndex(virtualKey))
        return;
    CAsyncKeys& keys = AsyncKeys();
    std::lock_guard lock(keys.mutex);
    // From 0, down gives 0x81, a repeated down leaves 0x81 and up gives 0x01; the next down and up
    // give 0x80 and 0.
    BYTE& state = keys.states[static_cast<std::size_t>(virtualKey)];
    // A key toggles each time it goes down, as Caps Lock does.
    if (down && (state & 0x80) == 0)
        state = static_cast<BYTE>(state ^ 0x01);
    state = static_cast<BYTE>(down ? (state | 0x80) : (state & ~0x80));
}

void ResetAsyncKeyStates()
{
    CAsyncKeys& keys = AsyncKeys();
    std::lock_guard lock(keys.mutex);
    // Clears the toggle bits too, so Caps Lock counts as off afterwards.
    keys.states.fill(0);
}

} // namespace Platform
