#pragma once

#include "Platform/Vst2/AEffEditor.h"
#include "Platform/Vst2/AudioEffectX.h"
#include "Platform/Win32/Types.h"
#include "Zorvik/Audio/Plugin/IPluginGUI.h"
#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/ICommand.h"

namespace ZorvikExt::VSTPlugin {

// Puts the plug-in's editor object in front of the host's editor window. A hidden window lets
// the editor build itself before the host opens it, so a host asking for the rectangle first
// learns the editor's real size. Editor calls come on the host's editor thread, which need not
// be the one that built the effect: the hidden window and every editor window belong to the
// thread of the first editor call, and nothing here waits for the effect's thread.
class VSTPlugEditor : public Platform::AEffEditor {
public:
    // Neither the effect nor the editor object is owned; the editor object may be null.
    VSTPlugEditor(Platform::AudioEffectX* effect, Zorvik::Audio::Plugin::IPluginGUI* gui);
    ~VSTPlugEditor() override;

    bool getRect(Platform::Vst2::ERect** rect) override;
    // Answers whether the editor's window is now in the parent.
    bool open(void* parent) override;
    void close() override;
    bool isOpen() override { return m_open; }
    void idle() override;

    // The editor object's size; 0 by 0 without one.
    virtual Zorvik::Core::C2DSize GetSize() const;

    // The hidden window, made at the first editor call; null before it or when the system
    // refused it.
    Platform::HWND GetDummyWindow() const { return m_dummyWindow; }
    // The class of the hidden window, unique to this module.
    static const Zorvik::Core::CCharString& GetDummyWindowClassName();

private:
    // Makes the hidden window on the calling thread, the first time only.
    void CreateDummyWindow();
    void DestroyDummyWindow();
    void OnEditorSizeChanged();

    Zorvik::Audio::Plugin::IPluginGUI* m_gui;
    Platform::AudioEffectX* m_plugEffect;
    bool m_open = false;
    Platform::Vst2::ERect m_rect{};
    Zorvik::Core::ICommand* m_sizeListener = nullptr;
    int m_idleCount = 0;
    bool m_idleForwarded = false;
    Platform::HWND m_dummyWindow = nullptr;
    bool m_dummyWindowTried = false;
    // The window standing for the host's, while open.
    Platform::HWND m_hostWindow = nullptr;
};

} // namespace ZorvikExt::VSTPlugin
