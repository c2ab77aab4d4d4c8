#pragma once

#include "Platform/Vst2/AEffEditor.h"
#include "Platform/Vst2/AudioEffectX.h"
#include "Platform/Win32/Types.h"
#include "Zorvik/Audio/Plugin/IPluginGUI.h"
#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/ICommand.h"
#include "ZorvikExt/VSTPlugin/CEditorThread.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace ZorvikExt::VSTPlugin {

// Puts the plug-in's editor object in front of the host's editor window. A hidden window lets
// the editor build itself before the host opens it, so a host asking for the rectangle first
// learns the editor's real size.
//
// On a real display the editor's windows live on the module's editor thread, held from the
// editor's first call until the editor goes: the host's calls hand their work to it and never
// wait for a box, dialog or menu the editor shows nor longer than a bound (the host is then
// answered with what is known and told the editor's size later), the host's idle calls only nudge it and pace
// its polling timers (a still editor sleeps between them), and the host's own calls back (a new
// window size) are made from the host's idle calls. Without a
// display that asks for it (the headless back-end) the windows belong to the thread of the
// first editor call, which the host's idle calls pump.
class VSTPlugEditor : public Platform::AEffEditor, private CEditorThread::IClient {
public:
    // Neither the effect nor the editor object is owned; the editor object may be null.
    VSTPlugEditor(Platform::AudioEffectX* effect, Zorvik::Audio::Plugin::IPluginGUI* gui);
    ~VSTPlugEditor() override;

    bool getRect(Platform::Vst2::ERect** rect) override;
    // Answers whether the editor's window is now in the parent (or being built there while the
    // editor waits for the user).
    bool open(void* parent) override;
    // Ends a box, dialog or menu of the editor as cancelled first.
    void close() override;
    bool isOpen() override { return m_open; }
    void idle() override;

    // The editor object's size as last seen where its windows live; 0 by 0 without one.
    virtual Zorvik::Core::C2DSize GetSize() const;

    // The hidden window, made at the first editor call; null before it, after a close on the
    // editor thread, or when the system refused it.
    Platform::HWND GetDummyWindow() const { return m_dummyWindow; }
    // The class of the hidden window, unique to this module.
    static const Zorvik::Core::CCharString& GetDummyWindowClassName();
    // In a child of a fork: the editor's windows stayed on the parent's editor thread, which the
    // child does not have; their objects and locks are as the fork left them.
    bool AreWindowsInParentProcess() const;

private:
    // Runs the work where the editor's windows live; true once done, false when the editor
    // went on to wait for the user.
    bool CallEditor(std::function<void()> work);
    // A hosted plug-in ended the editor's thread (see CEditorThread): the editor shows no more.
    bool HasEditorThreadEnded() const;
    std::shared_ptr<CEditorThread> HoldEditorThread();

    // Where the windows live.
    void BuildInDummyWindow();
    // Nothing when the host closed or opened again since it asked for this one (while the
    // editor thread was still busy, with a skin's load for the rectangle asked before).
    void OpenInHostWindow(void* parent, unsigned request);
    void CloseWindows(bool closeEditorObject);
    void CreateDummyWindow();
    void DestroyDummyWindow();
    void OnEditorSizeChanged();
    // Where the windows live: the host hears of the size once it differs from the one told.
    void TellSizeWhenChanged();
    // From the host's next idle call when the editor has a thread of its own.
    void TellSize();
    void StoreSize();
    bool IsOwnRootWindow(Platform::HWND window) const override;

    Zorvik::Audio::Plugin::IPluginGUI* m_gui;
    Platform::AudioEffectX* m_plugEffect;
    Zorvik::Core::ICommand* m_sizeListener = nullptr;
    // Decided when the editor is made: whether a display asks for the editor thread.
    const bool m_usesEditorThread;

    // The host's side.
    mutable std::mutex m_threadMutex;
    std::shared_ptr<CEditorThread> m_thread;
    Platform::Vst2::ERect m_rect{};
    std::atomic<int> m_idleCount{0};
    std::atomic<bool> m_idleForwarded{false};
    // A size change waiting for the host's next idle call.
    std::atomic<bool> m_sizePending{false};
    // The size the host was last told (asked or sent), 0 by 0 before; a host asking while the
    // editor opens may be told a size the editor no longer has once it shows.
    std::atomic<int> m_toldWidth{0};
    std::atomic<int> m_toldHeight{0};
    // Between the host's open and close.
    std::atomic<bool> m_hostOpen{false};
    // Counts the host's opens and closes: work for one that another followed does nothing.
    std::atomic<unsigned> m_windowRequests{0};

    // Written where the windows live, read by the host's calls.
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_openAnswer{false};
    std::atomic<int> m_width{0};
    std::atomic<int> m_height{0};

    // Where the windows live.
    std::atomic<Platform::HWND> m_dummyWindow{nullptr};
    bool m_dummyWindowTried = false;
    // The window standing for the host's, while open.
    Platform::HWND m_hostWindow = nullptr;
    // The editor object was opened into a window and not closed since.
    bool m_editorObjectOpened = false;
};

} // namespace ZorvikExt::VSTPlugin
