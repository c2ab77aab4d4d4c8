#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/GUI/CWin32WindowClassManager.h"
#include "Zorvik/GUI/IWindow.h"
#include "Zorvik/GUI/ModuleUniqueName.h"

#include "Platform/System/Module.h"
#include "Platform/System/Threads.h"
#include "Platform/Win32/DisplayBackend.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>
#include <limits>

namespace ZorvikExt::VSTPlugin {

namespace {

// Whatever size a skin asks for, a host gets one it can make a window of: hosts size their
// window to the answer, and neither an empty nor a screen-filling 32767 serves anybody.
constexpr std::int32_t kMinEditorExtent = 1;
constexpr std::int32_t kMaxEditorExtent = 16384;

std::int32_t ToEditorExtent(std::int32_t value)
{
    return std::clamp(value, kMinEditorExtent, kMaxEditorExtent);
}

} // namespace

VSTPlugEditor::VSTPlugEditor(Platform::AudioEffectX* effect, Zorvik::Audio::Plugin::IPluginGUI* gui)
    : AEffEditor(effect), m_gui(gui), m_plugEffect(effect)
{
    m_sizeListener = new Zorvik::Core::TCommand<VSTPlugEditor, void>(this, &VSTPlugEditor::OnEditorSizeChanged);
    if (m_gui != nullptr && m_gui->GetSizeChangedEvent() != nullptr)
        m_gui->GetSizeChangedEvent()->AddListener(m_sizeListener);
}

VSTPlugEditor::~VSTPlugEditor()
{
    if (m_gui != nullptr && m_gui->GetSizeChangedEvent() != nullptr)
        m_gui->GetSizeChangedEvent()->DisconnectListener(m_sizeListener, true);
    delete m_sizeListener;
    m_gui = nullptr;
    // A host that deletes the effect without closing the editor first.
    if (m_hostWindow != nullptr)
        Platform::ReleaseHostWindow(m_hostWindow);
    DestroyDummyWindow();
}

const Zorvik::Core::CCharString& VSTPlugEditor::GetDummyWindowClassName()
{
    static const Zorvik::Core::CCharString name = Zorvik::GUI::MakeModuleUniqueName("_DummyVSTEditorWindowClass64_");
    return name;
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
    m_dummyWindow = Platform::CreateWindowEx(0, record.lpszClassName, "Dummy", 0, 0, 0, 10, 10, nullptr, nullptr,
                                             instance, nullptr);
    if (m_dummyWindow != nullptr)
        Zorvik::GUI::IWindow::SetNullWindow(m_dummyWindow, true);
}

void VSTPlugEditor::DestroyDummyWindow()
{
    if (m_dummyWindow == nullptr)
        return;
    // Only the thread that made the window may destroy it. A host may delete the effect on
    // another thread while it holds the first one, so the owner is asked to close the window
    // the next time it pumps (its default procedure destroys it) and nobody waits for that.
    if (Platform::GetWindowThreadProcessId(m_dummyWindow, nullptr) == Platform::GetCurrentThreadId())
        Platform::DestroyWindow(m_dummyWindow);
    else
        Platform::PostMessage(m_dummyWindow, Platform::WM_CLOSE, 0, 0);
    m_dummyWindow = nullptr;
}

bool VSTPlugEditor::getRect(Platform::Vst2::ERect** rect)
{
    CreateDummyWindow();
    // Before the host opens the editor, it builds itself in the hidden window so that its
    // size is known.
    if (!m_open && m_dummyWindow != nullptr && m_gui != nullptr)
        m_gui->Open(m_dummyWindow);
    const Zorvik::Core::C2DSize size = GetSize();
    m_rect.top = 0;
    m_rect.left = 0;
    m_rect.right = static_cast<short>(ToEditorExtent(size.width));
    m_rect.bottom = static_cast<short>(ToEditorExtent(size.height));
    *rect = &m_rect;
    return true;
}

bool VSTPlugEditor::open(void* parent)
{
    CreateDummyWindow();
    m_systemWindow = parent;
    if (m_gui == nullptr)
        return false;
    // The host's window id becomes a window of the layer on this thread; a host must learn when
    // the editor could not be put into its window.
    const Platform::HWND host = Platform::AdoptHostWindow(parent);
    if (host == nullptr)
        return false;
    if (!m_gui->Open(host)) {
        Platform::ReleaseHostWindow(host);
        return false;
    }
    if (m_hostWindow != nullptr && m_hostWindow != host)
        Platform::ReleaseHostWindow(m_hostWindow);
    m_hostWindow = host;
    m_gui->Show(true);
    m_idleForwarded = false;
    m_open = true;
    m_idleCount = 0;
    return true;
}

void VSTPlugEditor::close()
{
    if (m_gui != nullptr)
        m_gui->Close();
    if (m_hostWindow != nullptr)
        Platform::ReleaseHostWindow(m_hostWindow);
    m_hostWindow = nullptr;
    m_open = false;
    m_idleForwarded = false;
}

void VSTPlugEditor::idle()
{
    // The host's idle calls drive the editor thread: its input, timers, posts and painting.
    Platform::ProcessPendingMessages();
    // Once after each open or size change, on the fourth idle call.
    if (!m_idleForwarded && m_open && m_idleCount > 2) {
        m_gui->Idle();
        m_idleForwarded = true;
    }
    if (!m_idleForwarded && m_idleCount < std::numeric_limits<int>::max())
        ++m_idleCount;
}

Zorvik::Core::C2DSize VSTPlugEditor::GetSize() const
{
    Zorvik::Core::C2DSize size;
    if (m_gui != nullptr)
        m_gui->GetSize(size);
    return size;
}

void VSTPlugEditor::OnEditorSizeChanged()
{
    if (!m_open)
        return;
    m_idleForwarded = false;
    m_idleCount = 0;
    const Zorvik::Core::C2DSize size = GetSize();
    if (m_plugEffect != nullptr)
        m_plugEffect->sizeWindow(ToEditorExtent(size.width), ToEditorExtent(size.height));
}

} // namespace ZorvikExt::VSTPlugin
