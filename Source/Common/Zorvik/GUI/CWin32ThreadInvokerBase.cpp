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
    for (CPendingEntry* entry : m_pending)
        delete entry;
    m_pending.clear();
}

void CWin32ThreadInvokerBase::SetWindow(Platform::HWND window)
{
    Core::CAutoLock guard(m_pendingLock);
    m_window = window;
}

Platform::HWND CWin32ThreadInvokerBase::GetWindow()
{
    Core::CAutoLock guard(m_pendingLock);
    return m_window;
}

CWin32ThreadInvokerBase::CPendingEntry* CWin32ThreadInvokerBase::AddEntry(Core::ICommand* command, bool deleteCommand)
{
    auto* entry = new CPendingEntry(command, deleteCommand);
    Core::CAutoLock guard(m_pendingLock);
    m_pending.insert(entry);
    return entry;
}

bool CWin32ThreadInvokerBase::TakeEntry(CPendingEntry* entry)
{
    Core::CAutoLock guard(m_pendingLock);
    return m_pending.erase(entry) != 0;
}

bool CWin32ThreadInvokerBase::InvokeSync(Core::ICommand* command, bool deleteCommand)
{
    const Platform::HWND window = GetWindow();
    if (!Platform::IsWindow(window))
        return System::InvokedCommand::Refuse(command, deleteCommand);
    CPendingEntry* entry = AddEntry(command, deleteCommand);
    Platform::SendMessage(window, InvokeMessage, reinterpret_cast<Platform::WPARAM>(entry), EntryMarker);
    // A handled entry has left the set; one still there was never run.
    if (TakeEntry(entry)) {
        delete entry;
        return false;
    }
    return true;
}

bool CWin32ThreadInvokerBase::InvokeAsync(Core::ICommand* command, bool deleteCommand)
{
    const Platform::HWND window = GetWindow();
    if (!Platform::IsWindow(window))
        return System::InvokedCommand::Refuse(command, deleteCommand);
    CPendingEntry* entry = AddEntry(command, deleteCommand);
    if (Platform::PostMessage(window, InvokeMessage, reinterpret_cast<Platform::WPARAM>(entry), EntryMarker))
        return true;
    if (TakeEntry(entry))
        delete entry;
    return false;
}

bool CWin32ThreadInvokerBase::IsInvokerThread()
{
    const Platform::DWORD owner = Platform::GetWindowThreadProcessId(GetWindow(), nullptr);
    return owner != 0 && owner == Platform::GetCurrentThreadId();
}

bool CWin32ThreadInvokerBase::HandleInvokeMessage(Platform::WPARAM wParam, Platform::LPARAM lParam)
{
    if (lParam != EntryMarker || wParam == 0)
        return false;
    Core::CAutoLock execution(m_executionLock);
    auto* entry = reinterpret_cast<CPendingEntry*>(wParam);
    if (!TakeEntry(entry))
        return false; // already run or dropped
    if (entry->marker == EntryMarker) {
        if (Core::ICommand* command = entry->command.Get())
            command->Execute();
    }
    delete entry;
    return true;
}

} // namespace Zorvik::GUI
