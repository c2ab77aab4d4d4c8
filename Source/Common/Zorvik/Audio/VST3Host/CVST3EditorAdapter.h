#pragma once

#include "Zorvik/Audio/Plugin/IPluginEditor.h"
#include "Zorvik/Audio/VST3Host/VST3FUnknown.h"
#include "Zorvik/Audio/VSTHost/CVSTEffectFailure.h"
#include "Zorvik/Core/CEventProvider.h"

#include "pluginterfaces/gui/iplugview.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Zorvik::Audio::VST3Host {

// A hosted VST 3 view in a window of ours: the plug-in's editor for whoever shows it, and the
// view's frame, through which it asks to be resized and finds its run loop. The run loop's
// timers are layer timers of the parent window, so they fire wherever that window's thread
// pumps (host idle calls, modal loops, the headless clock); its descriptors are looked at on
// such a timer while any is registered, and a readable one has its handler called.
// Registrations live from `attached` to `removed` at the latest.
class CVST3EditorAdapter final : public VST3FUnknown,
                                 public Steinberg::IPlugFrame,
                                 public Steinberg::Linux::IRunLoop,
                                 public virtual Plugin::IPluginEditor {
public:
    // The X window id inside which a layer window shows another program's windows.
    using NativeWindowId = std::uintptr_t (*)(Platform::HWND window);

    static constexpr const char* PlatformType = "X11EmbedWindowID";
    // How often registered descriptors are looked at.
    static constexpr unsigned DescriptorPollMilliseconds = 10;

    // The view gets one reference and this adapter as its frame. The calls into the view and
    // its run-loop handlers are fenced with the plug-in's failure record (null: one of its own).
    CVST3EditorAdapter(Steinberg::IPlugView* view, NativeWindowId nativeWindowId,
                       std::shared_ptr<VSTHost::CVSTEffectFailure> failure = nullptr);

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return AddReference(); }
    Steinberg::uint32 PLUGIN_API release() override { return ReleaseReference(); }

    // IPlugFrame: the size follows the rectangle; the window holding the editor follows the
    // size-changed event, and the view then hears its new size through onSize.
    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* rect) override;

    // IRunLoop.
    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    Core::C2DSize GetSize() const override { return m_size; }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
    bool Open(Platform::HWND parent) override;
    void Close() override;
    bool SetZoom(double) override { return false; }
    void Idle() override {}

    // Closes the editor and lets the view go, for the plug-in's destruction.
    void Detach();

private:
    struct CTimer {
        CVST3EditorAdapter* editor = nullptr;
        Steinberg::Linux::ITimerHandler* handler = nullptr;
        unsigned milliseconds = 0;
        bool running = false;
    };
    struct CDescriptor {
        Steinberg::Linux::IEventHandler* handler = nullptr;
        int fd = -1;
    };

    ~CVST3EditorAdapter() override;

    void UpdateSize(const Core::C2DSize& size);
    void ReadViewSize();
    void StartTimer(CTimer& timer);
    void StopTimer(CTimer& timer);
    void UpdateDescriptorPoll();
    void PollDescriptors();
    // Every timer and descriptor still registered goes, its handler released.
    void DropRegistrations();
    // Layer timer procedures: the id is the timer record, respectively the adapter.
    static void OnTimer(Platform::HWND hwnd, Platform::UINT message, Platform::UINT_PTR id, Platform::DWORD time);
    static void OnPollTimer(Platform::HWND hwnd, Platform::UINT message, Platform::UINT_PTR id, Platform::DWORD time);

    const std::shared_ptr<VSTHost::CVSTEffectFailure> m_failure;
    Steinberg::IPlugView* m_view;
    NativeWindowId m_nativeWindowId;
    Core::CEventProvider m_sizeChangedEvent;
    Core::C2DSize m_size;
    Platform::HWND m_parent = nullptr;
    bool m_inOnSize = false;
    // Owned records, so that a layer timer's id (the record's address) stays valid until the
    // timer is killed.
    std::vector<std::unique_ptr<CTimer>> m_timers;
    std::vector<CDescriptor> m_descriptors;
    bool m_polling = false;
    // While the view's end calls run on their own thread (see EndPlugin): what the view asks of
    // the frame and the run loop meanwhile is left to the editor's own thread, which drops every
    // registration right after.
    std::atomic<bool> m_ending{false};
};

} // namespace Zorvik::Audio::VST3Host
