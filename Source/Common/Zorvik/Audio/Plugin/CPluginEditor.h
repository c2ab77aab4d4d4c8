#pragma once

#include "Zorvik/Audio/Plugin/IPluginEditor.h"
#include "Zorvik/Audio/Plugin/IPluginGUI.h"

namespace Zorvik::Audio::Plugin {

// A plug-in editor over an editor object, which it does not own.
class CPluginEditor : public virtual IPluginEditor {
public:
    explicit CPluginEditor(IPluginGUI& gui) : m_gui(&gui) {}
    CPluginEditor(const CPluginEditor&) = delete;
    CPluginEditor& operator=(const CPluginEditor&) = delete;

    // Shows the editor in the parent; answers whether it got there.
    bool Open(Platform::HWND parent) override;
    void Close() override;
    bool SetZoom(double factor) override;
    // The editor object needs no idle time from here.
    void Idle() override {}
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override;

private:
    IPluginGUI* m_gui;
};

} // namespace Zorvik::Audio::Plugin
