#pragma once

#include "Zorvik/Audio/Plugin/CMIDICCMessage.h"
#include "Zorvik/Audio/Plugin/CMIDICCSetting.h"
#include "Zorvik/Audio/Plugin/IMIDIController.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"

namespace Zorvik::Audio::Plugin {

// The MIDI settings of one instance, sized once. The settings carry no lock: the editor edits
// them on its thread, and the plug-in reads them where MIDI arrives.
class CMIDIController : public virtual IMIDIController {
public:
    using InputSettings = CoreUtilities::TDynamicCollection<CInputMIDICCSetting, IMIDICCSetting>;
    using OutputSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;

    CMIDIController(int inputCount, int outputCount);
    CMIDIController(const CMIDIController&) = delete;
    CMIDIController& operator=(const CMIDIController&) = delete;

    const Containers::IVector<IMIDICCSetting>& GetInputCCSettings() const override { return m_input; }
    Containers::IVector<IMIDICCSetting>& GetInputCCSettings() override { return m_input; }
    const Containers::IVector<IMIDICCSetting>& GetOutputCCSettings() const override { return m_output; }
    Containers::IVector<IMIDICCSetting>& GetOutputCCSettings() override { return m_output; }
    IMIDICCMessage* GetLastCCMessage() override { return &m_lastMessage; }
    // For the editor; the plug-in never notifies it.
    Core::IEventProvider* GetChangedEvent() { return &m_changed; }

    CInputMIDICCSetting& GetInputSetting(int index) { return m_input.GetVector()[index]; }
    CMIDICCSetting& GetOutputSetting(int index) { return m_output.GetVector()[index]; }
    InputSettings& GetInputSettingsCollection() { return m_input; }
    OutputSettings& GetOutputSettingsCollection() { return m_output; }

private:
    InputSettings m_input;
    OutputSettings m_output;
    CMIDICCMessage m_lastMessage;
    Core::CEventProvider m_changed;
};

} // namespace Zorvik::Audio::Plugin
