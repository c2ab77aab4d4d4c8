/*
 * Stores control change fields and raises their events, always storing first so that listeners,
 * called on the writing thread, read the new values.
 */
#include "Zorvik/Audio/Plugin/CMIDICCMessage.h"

namespace Zorvik::Audio::Plugin {

void CMIDICCMessage::Set(std::atomic<int>& field, int value)
{
    if (field.load(std::memory_order_relaxed) != value) {
        field.store(value, std::memory_order_relaxed);
        m_changed.Notify();
    }
    m_received.Notify();
}

void CMIDICCMessage::CopyFrom(const IConstMIDICCMessage& other, bool force)
{
    const int value = other.GetValue();
    const int channel = other.GetChannel();
    const int number = other.GetNumber();
    // Three fields share one changed event here. Repeating an identical message raises only the
    // received event, unless force is set.
    if (force || value != GetValue() || channel != GetChannel() || number != GetNumber()) {
        m_value.store(value, std::memory_order_relaxed);
        m_channel.store(channel, std::memory_order_relaxed);
        m_number.store(number, std::memory_order_relaxed);
        m_changed.Notify();
    }
    m_received.Notify();
}

} // namespace Zorvik::Audio::Plugin
