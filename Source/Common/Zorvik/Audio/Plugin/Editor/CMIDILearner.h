#pragma once

#include "Zorvik/Audio/Plugin/IMIDICCMessage.h"
#include "Zorvik/Audio/Plugin/IMIDICCSetting.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IEnable.h"
#include "Zorvik/Core/TCommand.h"

namespace Zorvik::Audio::Plugin {

// MIDI learn for one parameter: while enabled, each change of the last control change received
// goes into the parameter's setting, controller number first, then channel. It follows
// whatever controller moved last until it is disabled or destroyed; the message present when
// it was armed is not taken, only the next change. Switching MIDI on is left to its owners.
// It runs on the thread that raises the message's changed event (the user interface's timer,
// through the last-message proxy).
class CMIDILearner : public virtual Core::IEnable {
public:
    // Neither the message nor the setting is owned; both must outlive the learner.
    CMIDILearner(IConstMIDICCMessage* message, IMIDICCSetting* setting, bool enabled);
    CMIDILearner(const CMIDILearner&) = delete;
    CMIDILearner& operator=(const CMIDILearner&) = delete;
    ~CMIDILearner() override;

    // The event is notified only when the state changes.
    void Enable(bool enable) override;
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider* GetEnableChangedEvent() override { return &m_enableChanged; }

private:
    void OnMessageChanged();

    IConstMIDICCMessage* m_message;
    IMIDICCSetting* m_setting;
    Core::TCommand<CMIDILearner, void> m_messageCommand{this, &CMIDILearner::OnMessageChanged};
    bool m_enabled;
    Core::CEventProvider m_enableChanged;
};

} // namespace Zorvik::Audio::Plugin
