#include "Zorvik/GUI/CWin32ThreadInvokerBase.h"

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/System/InvokedCommand.h"

#include "Platform/System/Threads.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"

namespace Zorvik::GUI {

CWin32ThreadInvokerBase::CWin32ThreadInvokerBase(Platform::HWND window) : m_window(window) {}

CWin32ThreadInvokerBase::~CWin32ThreadInvokerBase()
{
    Core::CAutoLock execution(m_executionLock);
    Core::CAutoLock pending(m_pendingLock);
    m_pending.clear();
}

void CWin32ThreadInvokerBase::SetTargetWindow(Platform::HWND window)
{
    Core::CAutoLock guard(m_pendingLock);
    m_window = window;
}

Platform::HWND CWin32ThreadInvokerBase::GetTargetWindow()
{
    Core::CAutoLock guard(m_pendingLock);
    return m_window;
}

std::uint64_t CWin32ThreadInvokerBase::AddEntry(Core::ICommand* command, bool deleteCommand)
{
    auto entry = std::make_unique<CPendingEntry>(command, deleteCommand);
    Core::CAutoLock guard(m_pendingLock);
    const std::uint64_t sequence = ++m_lastSequence;
    m_pending.emplace(sequence, std::move(entry));
    return sequence;
}

std::unique_ptr<CWin32ThreadInvokerBase::CPendingEntry> CWin32ThreadInvokerBase::TakeEntry(std::uint64_t sequence)
{
    Core::CAutoLock guard(m_pendingLock);
    const auto found = m_pending.find(sequence);
    if (found == m_pending.end())
        return nullptr;
    std::unique_ptr<CPendingEntry> entry = std::move(found->second);
    m_pending.erase(found);
    return entry;
}

bool CWin32ThreadInvokerBase::InvokeSync(Core::ICommand* command, bool deleteCommand)
{
    const Platform::HWND window = GetTargetWindow();
    if (!Platform::IsWindow(window))
        return System::InvokedCommand::Refuse(command, deleteCommand);
    const std::uint64_t sequence = AddEntry(command, deleteCommand);
    Platform::SendMessage(window, InvokeMessage, static_cast<Platform::WPARAM>(sequence), EntryMarker);
    // A handled entry has left the set; one still there was never run (its owned command dies
    // with it here).
    return TakeEntry(sequence) == nullptr;
}

bool CWin32ThreadInvokerBase::InvokeAsync(Core::ICommand* command, bool deleteCommand)
{
    const Platform::HWND window = GetTargetWindow();
    if (!Platform::IsWindow(window))
        return System::InvokedCommand::Refuse(command, deleteCommand);
    const std::uint64_t sequence = AddEntry(command, deleteCommand);
    // Once posted, the command may end the window's thread and the invoker with it: nothing of
    // the invoker is touched after a successful post.
    if (Platform::PostMessage(window, InvokeMessage, static_cast<Platform::WPARAM>(sequence), EntryMarker))
        return true;
    // The window went before the message reached it; its going may have run the entry already.
    return TakeEntry(sequence) == nullptr;
}

bool CWin32ThreadInvokerBase::IsInvokerThread()
{
    const Platform::DWORD owner = Platform::GetWindowThreadProcessId(GetTargetWindow(), nullptr);
    return owner != 0 && owner == Platform::GetCurrentThreadId();
}

bool CWin32ThreadInvokerBase::RunPendingCommand(Platform::WPARAM wParam, Platform::LPARAM lParam)
{
    if (lParam != EntryMarker || wParam == 0)
        return false;
    Core::CAutoLock execution(m_executionLock);
    const std::unique_ptr<CPendingEntry> entry = TakeEntry(static_cast<std::uint64_t>(wParam));
    if (entry == nullptr)
        return false; // already run or dropped
    if (entry->marker == EntryMarker) {
        if (Core::ICommand* command = entry->command.Get())
            command->Execute();
    }
    return true;
}

std::map<std::uint64_t, std::unique_ptr<CWin32ThreadInvokerBase::CPendingEntry>> CWin32ThreadInvokerBase::TakeAllEntries()
{
    Core::CAutoLock guard(m_pendingLock);
    std::map<std::uint64_t, std::unique_ptr<CPendingEntry>> entries;
    entries.swap(m_pending);
    return entries;
}

// The entries are taken out under the queue lock and run after it is released, under the
// run lock only: a command that hands over another one finds the invoker unbound and fails
// at once.
void CWin32ThreadInvokerBase::FlushPendingCommands()
{
    SetTargetWindow(nullptr);
    Core::CAutoLock execution(m_executionLock);
    std::map<std::uint64_t, std::unique_ptr<CPendingEntry>> entries = TakeAllEntries();
    for (auto& [sequence, entry] : entries)
        if (Core::ICommand* command = entry->command.Get())
            command->Execute();
}

void CWin32ThreadInvokerBase::DiscardPendingCommands()
{
    Core::CAutoLock execution(m_executionLock);
    TakeAllEntries();
}

} // namespace Zorvik::GUI
