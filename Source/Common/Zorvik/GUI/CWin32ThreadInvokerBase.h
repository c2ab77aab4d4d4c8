#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/IThreadInvoker.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Types.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Zorvik::GUI {

// Runs commands on the thread that owns a window: a synchronous call sends, an asynchronous one
// posts, the message WM_APP + 1 carrying a pending entry's sequence number; the window's procedure
// hands that message to HandleInvokeMessage. Entries are looked up by number before they are
// touched, so a stale or foreign message is ignored. Numbers are never reused: a synchronous
// caller that finds its number still pending after the send knows for sure that its command did
// not run, even when other callers' entries come and go meanwhile.
class CWin32ThreadInvokerBase : public virtual System::IThreadInvoker {
public:
    static constexpr Platform::UINT InvokeMessage = Platform::WM_APP + 1;
    static constexpr std::int32_t EntryMarker = 1234567;

    explicit CWin32ThreadInvokerBase(Platform::HWND window);
    CWin32ThreadInvokerBase(const CWin32ThreadInvokerBase&) = delete;
    CWin32ThreadInvokerBase& operator=(const CWin32ThreadInvokerBase&) = delete;
    // Destroys the entries still pending without running them.
    ~CWin32ThreadInvokerBase() override;

    // Null leaves the invoker without a window; pending entries stay.
    void SetWindow(Platform::HWND window);

    // From another thread the caller waits until the window's thread handled the message, so that
    // thread must pump. False, with the command not run, when there is no window or the message
    // was not handled (the window went away meanwhile).
    bool InvokeSync(Core::ICommand* command, bool deleteCommand) override;
    // The command runs when the window's thread dispatches the message, also when posted there.
    bool InvokeAsync(Core::ICommand* command, bool deleteCommand) override;
    bool IsInvokerThread() override;

    // For the window procedure: runs the pending entry the message carries; true when it did.
    bool HandleInvokeMessage(Platform::WPARAM wParam, Platform::LPARAM lParam);

protected:
    Platform::HWND GetWindow();

private:
    struct CPendingEntry {
        CPendingEntry(Core::ICommand* command, bool owned) : command(command, owned ? 1 : 0) {}

        std::int32_t marker = EntryMarker;
        Core::TOwnership<Core::ICommand> command;
    };

    // Answers the new entry's number.
    std::uint64_t AddEntry(Core::ICommand* command, bool deleteCommand);
    // Takes the entry out of the pending set; null when it was no longer there.
    std::unique_ptr<CPendingEntry> TakeEntry(std::uint64_t sequence);

    Platform::HWND m_window;
    std::map<std::uint64_t, std::unique_ptr<CPendingEntry>> m_pending;
    std::uint64_t m_lastSequence = 0; // under the set's lock
    System::CCriticalSection m_pendingLock;
    System::CCriticalSection m_executionLock;
};

} // namespace Zorvik::GUI
