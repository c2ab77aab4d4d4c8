#include "Zorvik/Audio/Plugin/Editor/CMIDILearner.h"

namespace Zorvik::Audio::Plugin {

CMIDILearner::CMIDILearner(IConstMIDICCMessage* message, IMIDICCSetting* setting, bool enabled)
    : m_message(message), m_setting(setting), m_enabled(enabled)
{
    m_message->GetChangedEvent()->AddListener(&m_messageCommand);
}

CMIDILearner::~CMIDILearner()
{
    m_message->GetChangedEvent()->RemoveListener(&m_messageCommand);
}

void CMIDILearner::Enable(bool enable)
{
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    m_enableChanged.Notify();
}

void CMIDILearner::OnMessageChanged()
{
    if (!m_enabled)
        return;
    // The setting tells its listeners only of fields that differ: a controller moved again
    // assigns nothing new.
    m_setting->SetNumber(m_message->GetNumber());
    m_setting->SetChannel(m_message->GetChannel());
}

} // namespace Zorvik::Audio::Plugin
