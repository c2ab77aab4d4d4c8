#pragma once

#include "Zorvik/Audio/Plugin/IPluginEditor.h"
#include "Zorvik/Core/CEventProvider.h"

#include "Platform/Vst2/Vst2Abi.h"

#include <atomic>

namespace Zorvik::Audio::VSTHost {

// The editor of a hosted VST 2 plug-in, opened inside a window of ours that holds another
// program's windows: the plug-in gets that window's X id. The size follows the rectangle the
// plug-in reports, at idle time until the plug-in shows that it resizes itself.
class CVSTEditorAdapter : public virtual Plugin::IPluginEditor {
public:
    // Sizes a plug-in may give, each way; anything else keeps the last size.
    static constexpr int kMaxSize = 16384;

    explicit CVSTEditorAdapter(Platform::Vst2::AEffect* effect) : m_effect(effect) {}
    ~CVSTEditorAdapter() override;
    CVSTEditorAdapter(const CVSTEditorAdapter&) = delete;
    CVSTEditorAdapter& operator=(const CVSTEditorAdapter&) = delete;

    Core::C2DSize GetSize() const override { return m_size; }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
    // An open editor is closed first. False, with nothing sent, for a window that holds no
    // other program's windows.
    bool Open(Platform::HWND parent) override;
    // The plug-in's effEditClose runs on a thread of its own (RunOnEndThread); a size it asks
    // for meanwhile is ignored.
    void Close() override;
    bool SetZoom(double) override { return false; }
    void Idle() override;

    // For the host callback: the plug-in resizes itself (audioMasterSizeWindow, or its
    // question whether the host can follow).
    void StopSizeAtIdle() { m_readSizeAtIdle = false; }
    void SetEditorSize(int width, int height);

private:
    void UpdateSize(const Core::C2DSize& size);
    void ReadRect();

    bool m_readSizeAtIdle = true;
    // While the plug-in closes its editor on the close's own thread.
    std::atomic<bool> m_closing{false};
    Platform::Vst2::AEffect* m_effect;
    Core::CEventProvider m_sizeChangedEvent;
    Core::C2DSize m_size;
    Platform::HWND m_parent = nullptr;
};

} // namespace Zorvik::Audio::VSTHost
