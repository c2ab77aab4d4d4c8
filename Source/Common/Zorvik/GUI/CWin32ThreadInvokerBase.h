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

// Runs commands on the thread that owns a target window: a synchronous call sends, an
// asynchronous one posts, the message WM_APP + 1 carrying a pending entry's sequence number; the
// window's procedure hands that message to RunPendingCommand. Entries are looked up by number
// before they are touched, so a stale or foreign message is ignored. Numbers are never reused
// (an entry's address could be, while a stale message is still queued): a synchronous caller
// that finds its number still pending after the send knows for sure that its command did not
// run, takes it back and answers false. The run lock is always taken before the queue lock.
class CWin32ThreadInvokerBase : public virtual System::IThreadInvoker {
public:
    static constexpr Platform::UINT InvokeMessage = Platform::WM_APP + 1;
    static constexpr std::int32_t EntryMarker = 1234567;

    explicit CWin32ThreadInvokerBase(Platform::HWND window = nullptr);
    CWin32ThreadInvokerBase(const CWin32ThreadInvokerBase&) = delete;
    CWin32ThreadInvokerBase& operator=(const CWin32ThreadInvokerBase&) = delete;
    // Destroys the entries still pending without running them.
    ~CWin32ThreadInvokerBase() override;

    // Binds the invoker to its window; null unbinds it (pending entries stay).
    void SetTargetWindow(Platform::HWND window);

    // From another thread the caller waits until the window's thread handled the message, so that
    // thread must pump. False, with the command not run, when there is no window or the message
    // was not handled (the window went away meanwhile).
    bool InvokeSync(Core::ICommand* command, bool deleteCommand) override;
    // The command runs when the window's thread dispatches the message, also when posted there.
    bool InvokeAsync(Core::ICommand* command, bool deleteCommand) override;
    bool IsInvokerThread() override;

    // For the window procedure: runs the pending entry the message carries; true when it did.
    bool RunPendingCommand(Platform::WPARAM wParam, Platform::LPARAM lParam);
    // The window is being destroyed: unbinds the invoker, so later hand-overs fail at once, and
    // runs every pending command.
    void FlushPendingCommands();
    // The owner lets go of its window: drops every pending command unrun.
    void DiscardPendingCommands();

protected:
    Platform::HWND GetTargetWindow();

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

    std::map<std::uint64_t, std::unique_ptr<CPendingEntry>> TakeAllEntries();

    Platform::HWND m_window;
    std::map<std::uint64_t, std::unique_ptr<CPendingEntry>> m_pending;
    std::uint64_t m_lastSequence = 0; // under the queue lock
    System::CCriticalSection m_pendingLock;
    System::CCriticalSection m_executionLock;
};

// The invoker a window or native widget embeds and binds to its own window.
class CWin32WindowThreadInvoker : public CWin32ThreadInvokerBase {
public:
    CWin32WindowThreadInvoker() = default;
};

} // namespace Zorvik::GUI
