#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/GUI/CWin32WindowClassManager.h"
#include "Zorvik/GUI/IWindow.h"
#include "Zorvik/GUI/ModuleUniqueName.h"
#include "Zorvik/System/CEndingThreads.h"

#include "Platform/System/FreeMemory.h"
#include "Platform/System/Module.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/DisplayBackend.h"
#include "Platform/Win32/IThreadEventSource.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace ZorvikExt::VSTPlugin {

namespace {

// Whatever size a skin asks for, a host gets one it can make a window of: hosts size their
// window to the answer, and neither an empty nor a screen-filling 32767 serves anybody.
constexpr std::int32_t kMinEditorExtent = 1;
constexpr std::int32_t kMaxEditorExtent = 16384;
// How long the editor thread's polling timers may sleep through a still stretch after a host's
// idle call: a host that stops calling lets them poll again by themselves after that.
constexpr Platform::UINT kPacedGraceMilliseconds = 1000;
// How long a host's call waits for the editor thread: the host's window stalls at most that
// long, whatever the skin. A usual skin loads well within it, so that only a skin whose files
// are slow to read or huge is answered with a size for the time being and shows once loaded.
// The sanitizers' builds load several times slower (the examples' skins took over half a second
// there on a loaded machine), so they wait longer, lest every test meet the stand-in size.
constexpr std::chrono::milliseconds kHostCallBound{Zorvik::System::kThreadsRunSanitized ? 2000 : 500};
// Answered for the time being when nothing was measured yet: the size of the skin engine's
// failure panel, what the editor shows should its skin not load.
constexpr std::int32_t kUnmeasuredWidth = 480;
constexpr std::int32_t kUnmeasuredHeight = 240;

std::int32_t ToEditorExtent(std::int32_t value)
{
    return std::clamp(value, kMinEditorExtent, kMaxEditorExtent);
}

} // namespace

VSTPlugEditor::VSTPlugEditor(Platform::AudioEffectX* effect, Zorvik::Audio::Plugin::IPluginGUI* gui)
    : AEffEditor(effect), m_gui(gui), m_plugEffect(effect),
      m_usesEditorThread(Platform::GetDisplayBackend() != nullptr && Platform::GetDisplayBackend()->WantsEditorThread())
{
    m_sizeListener = new Zorvik::Core::TCommand<VSTPlugEditor, void>(this, &VSTPlugEditor::OnEditorSizeChanged);
    if (m_gui != nullptr && m_gui->GetSizeChangedEvent() != nullptr)
        m_gui->GetSizeChangedEvent()->AddListener(m_sizeListener);
}

VSTPlugEditor::~VSTPlugEditor()
{
    std::shared_ptr<CEditorThread> thread;
    {
        const std::lock_guard lock(m_threadMutex);
        thread = std::move(m_thread);
    }
    // A host may delete the effect without closing the editor first, or while the editor shows
    // a box: the box ends, and the editor's windows go on their own thread.
    const auto leave = [this, onItsThread = thread != nullptr] {
        if (m_gui != nullptr && m_gui->GetSizeChangedEvent() != nullptr)
            m_gui->GetSizeChangedEvent()->DisconnectListener(m_sizeListener, true);
        if (onItsThread && m_editorObjectOpened)
            m_gui->Close();
        m_editorObjectOpened = false;
        if (m_hostWindow != nullptr)
            Platform::ReleaseHostWindow(m_hostWindow);
        m_hostWindow = nullptr;
        DestroyDummyWindow();
    };
    if (thread == nullptr) {
        leave();
    } else if (!thread->CallAlone(*this, leave) && thread->HasEnded()) {
        // A plug-in ended the editor's thread: its windows stay as that thread left them, and
        // only the listener, whose object goes now, is taken back here.
        if (m_gui != nullptr && m_gui->GetSizeChangedEvent() != nullptr)
            m_gui->GetSizeChangedEvent()->DisconnectListener(m_sizeListener, true);
    }
    delete m_sizeListener;
    m_gui = nullptr;
}

const Zorvik::Core::CCharString& VSTPlugEditor::GetDummyWindowClassName()
{
    static const Zorvik::Core::CCharString name = Zorvik::GUI::MakeModuleUniqueName("_DummyVSTEditorWindowClass64_");
    return name;
}

bool VSTPlugEditor::AreWindowsInParentProcess() const
{
    const std::lock_guard lock(m_threadMutex);
    return m_thread != nullptr && !m_thread->IsInThisProcess();
}

std::shared_ptr<CEditorThread> VSTPlugEditor::HoldEditorThread()
{
    if (!m_usesEditorThread)
        return nullptr;
    const std::lock_guard lock(m_threadMutex);
    if (m_thread == nullptr)
        m_thread = CEditorThread::Acquire();
    return m_thread;
}

bool VSTPlugEditor::HasEditorThreadEnded() const
{
    const std::lock_guard lock(m_threadMutex);
    return m_thread != nullptr && m_thread->HasEnded();
}

bool VSTPlugEditor::CallEditor(std::function<void()> work)
{
    const std::shared_ptr<CEditorThread> thread = HoldEditorThread();
    if (thread == nullptr) {
        work();
        return true;
    }
    return thread->Call(*this, std::move(work), kHostCallBound);
}

bool VSTPlugEditor::getRect(Platform::Vst2::ERect** rect)
{
    const bool measured = CallEditor([this] { BuildInDummyWindow(); });
    Zorvik::Core::C2DSize size = GetSize();
    // Still loading, or waiting for the user: the host gets what is known, and the editor's
    // real size once it opens (told from an idle call).
    if (!measured && (size.width <= 0 || size.height <= 0)) {
        size = m_toldWidth != 0 || m_toldHeight != 0 ? Zorvik::Core::C2DSize(m_toldWidth, m_toldHeight)
                                                     : Zorvik::Core::C2DSize(kUnmeasuredWidth, kUnmeasuredHeight);
    }
    m_rect.top = 0;
    m_rect.left = 0;
    m_rect.right = static_cast<short>(ToEditorExtent(size.width));
    m_rect.bottom = static_cast<short>(ToEditorExtent(size.height));
    m_toldWidth = m_rect.right;
    m_toldHeight = m_rect.bottom;
    *rect = &m_rect;
    return true;
}

bool VSTPlugEditor::open(void* parent)
{
    m_systemWindow = parent;
    if (m_gui == nullptr) {
        CallEditor([this] { CreateDummyWindow(); });
        return false;
    }
    const unsigned request = ++m_windowRequests;
    m_hostOpen = true;
    // Released early, the editor is being built in the host's window while it waits for the
    // user, or is still loading and goes there once loaded; the answer then says so.
    // A host answered before the editor thread got to the open (a slow skin, a loaded machine)
    // still learns at once that there is no display the editor could go to.
    const bool done = CallEditor([this, parent, request] { OpenInHostWindow(parent, request); });
    if (!done && HasEditorThreadEnded())
        return false;
    return done ? m_openAnswer.load() : Platform::IsDisplayReachable();
}

void VSTPlugEditor::close()
{
    std::shared_ptr<CEditorThread> thread;
    {
        const std::lock_guard lock(m_threadMutex);
        thread = m_thread;
    }
    // An open still waiting for the editor thread never touches the host's window now, which
    // the host may destroy once this returns; an open the host asks for later supersedes this
    // close, should it still wait then.
    const unsigned request = ++m_windowRequests;
    m_hostOpen = false;
    // Closed on the editor thread, nothing of the editor stays there but the thread itself: held
    // until the editor goes, it serves the next open at once, where starting a thread would make
    // the host wait for it to be scheduled.
    bool closed = true;
    if (thread != nullptr)
        closed = thread->CallAlone(
            *this,
            [this, request] {
                if (m_windowRequests == request)
                    CloseWindows(true);
            },
            kHostCallBound);
    else
        CloseWindows(false);
    m_idleForwarded = false;
    if (!closed && Platform::HaveThreadEventSourcesEnded()) {
        // The host closes from its exit list, and the editor thread, parked by the exit, never
        // closes the windows: they leave the host's window all the same, which the host may keep.
        // The process ends: no memory needs giving back.
        Platform::WithdrawFromHostWindow(m_systemWindow);
        return;
    }
    // What the editor's windows and the skin's reading left free goes back to the system: a
    // closed editor may stay closed for the rest of the session.
    Platform::ReleaseFreeMemory();
}

void VSTPlugEditor::idle()
{
    if (!m_usesEditorThread)
        Platform::ProcessPendingMessages();
    // The host hears of a new size on its own thread.
    if (m_sizePending.exchange(false) && m_open && m_hostOpen && m_plugEffect != nullptr) {
        m_toldWidth = ToEditorExtent(m_width);
        m_toldHeight = ToEditorExtent(m_height);
        m_plugEffect->sizeWindow(m_toldWidth, m_toldHeight);
    }
    // Once after each open or size change, on the fourth idle call.
    if (!m_idleForwarded && m_open && m_hostOpen && m_idleCount > 2) {
        m_idleForwarded = true;
        if (m_usesEditorThread) {
            // Posted under the lock that the editor's end takes the thread with, the idle call
            // runs before it, never on an editor that is gone; after a close it finds the
            // editor shut and does nothing.
            const std::lock_guard lock(m_threadMutex);
            if (m_thread != nullptr)
                m_thread->Post(*this, [this] {
                    if (m_open)
                        m_gui->Idle();
                });
        } else {
            m_gui->Idle();
        }
    }
    if (!m_idleForwarded && m_idleCount < std::numeric_limits<int>::max())
        ++m_idleCount;
    // While the host calls in, a still editor's meters and queues do not wake the editor
    // thread: the host's calls wake it when something was flagged for them.
    if (m_usesEditorThread && m_open) {
        const std::lock_guard lock(m_threadMutex);
        if (m_thread != nullptr)
            Platform::PaceThread(m_thread->GetThreadId(), kPacedGraceMilliseconds);
    }
}

Zorvik::Core::C2DSize VSTPlugEditor::GetSize() const
{
    return Zorvik::Core::C2DSize(m_width, m_height);
}

void VSTPlugEditor::BuildInDummyWindow()
{
    CreateDummyWindow();
    // Before the host opens the editor, it builds itself in the hidden window so that its
    // size is known. Asked while the editor opens in the host's window (it has one, and is not
    // open yet) and waits for the user there, it stays there: moved into the hidden window, it
    // would never come back.
    const Platform::HWND dummy = m_dummyWindow;
    if (!m_open && m_hostWindow == nullptr && dummy != nullptr && m_gui != nullptr) {
        m_editorObjectOpened = true;
        m_gui->Open(dummy);
    }
    StoreSize();
}

void VSTPlugEditor::OpenInHostWindow(void* parent, unsigned request)
{
    if (m_windowRequests != request)
        return;
    CreateDummyWindow();
    m_openAnswer = false;
    // The host's window id becomes a window of the layer on this thread; a host must learn when
    // the editor could not be put into its window.
    const Platform::HWND host = Platform::AdoptHostWindow(parent);
    if (host == nullptr)
        return;
    if (m_hostWindow != nullptr && m_hostWindow != host)
        Platform::ReleaseHostWindow(m_hostWindow);
    m_hostWindow = host;
    m_openAnswer = true;
    m_editorObjectOpened = true;
    const bool opened = m_gui->Open(host);
    if (!opened) {
        Platform::ReleaseHostWindow(host);
        m_hostWindow = nullptr;
        m_openAnswer = false;
        return;
    }
    m_gui->Show(true);
    StoreSize();
    m_idleForwarded = false;
    m_open = true;
    m_idleCount = 0;
    // A host that asked while the editor waited for the user (its skin failed and the panel
    // took its place, or the user chose another skin) was told the size of then.
    TellSizeWhenChanged();
}

void VSTPlugEditor::CloseWindows(bool closeEditorObject)
{
    if (m_gui != nullptr)
        m_gui->Close();
    m_editorObjectOpened = false;
    if (m_hostWindow != nullptr)
        Platform::ReleaseHostWindow(m_hostWindow);
    m_hostWindow = nullptr;
    m_open = false;
    if (closeEditorObject)
        DestroyDummyWindow();
}

void VSTPlugEditor::CreateDummyWindow()
{
    if (m_dummyWindowTried)
        return;
    m_dummyWindowTried = true;
    const Platform::HINSTANCE instance = Platform::GetCurrentModuleHandle();
    Platform::WNDCLASSEX record;
    record.cbSize = sizeof(Platform::WNDCLASSEX);
    record.lpfnWndProc = &Platform::DefWindowProc;
    record.hInstance = instance;
    record.lpszClassName = GetDummyWindowClassName().GetString();
    // Every editor registers the class; when it exists already, the existing one serves.
    Zorvik::GUI::CWin32WindowClassManager::GetInstance().RegisterWindowClass(record);
    // No style bits: the window is never shown.
    const Platform::HWND dummy = Platform::CreateWindowEx(0, record.lpszClassName, "Dummy", 0, 0, 0, 10, 10, nullptr,
                                                          nullptr, instance, nullptr);
    if (dummy != nullptr)
        Zorvik::GUI::IWindow::SetNullWindow(dummy, true);
    m_dummyWindow = dummy;
}

void VSTPlugEditor::DestroyDummyWindow()
{
    const Platform::HWND dummy = m_dummyWindow.exchange(nullptr);
    m_dummyWindowTried = false;
    if (dummy == nullptr)
        return;
    // Only the thread that made the window may destroy it. A host may delete the effect on
    // another thread while it holds the first one, so the owner is asked to close the window
    // the next time it pumps (its default procedure destroys it) and nobody waits for that.
    if (Platform::GetWindowThreadProcessId(dummy, nullptr) == Platform::GetCurrentThreadId())
        Platform::DestroyWindow(dummy);
    else
        Platform::PostMessage(dummy, Platform::WM_CLOSE, 0, 0);
}

bool VSTPlugEditor::IsOwnRootWindow(Platform::HWND window) const
{
    return window != nullptr && (window == m_hostWindow || window == m_dummyWindow);
}

void VSTPlugEditor::StoreSize()
{
    Zorvik::Core::C2DSize size;
    if (m_gui != nullptr)
        m_gui->GetSize(size);
    m_width = size.width;
    m_height = size.height;
}

void VSTPlugEditor::OnEditorSizeChanged()
{
    StoreSize();
    if (!m_open)
        return;
    m_idleForwarded = false;
    m_idleCount = 0;
    TellSize();
}

void VSTPlugEditor::TellSizeWhenChanged()
{
    if ((m_toldWidth != 0 || m_toldHeight != 0)
        && (m_toldWidth != ToEditorExtent(m_width) || m_toldHeight != ToEditorExtent(m_height)))
        TellSize();
}

void VSTPlugEditor::TellSize()
{
    if (m_usesEditorThread) {
        m_sizePending = true;
        return;
    }
    if (m_plugEffect == nullptr)
        return;
    m_toldWidth = ToEditorExtent(m_width);
    m_toldHeight = ToEditorExtent(m_height);
    m_plugEffect->sizeWindow(m_toldWidth, m_toldHeight);
}

} // namespace ZorvikExt::VSTPlugin
