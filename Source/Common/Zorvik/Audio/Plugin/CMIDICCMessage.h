#pragma once

#include "Zorvik/Audio/Plugin/IMIDICCMessage.h"
#include "Zorvik/System/CMTEventProvider.h"

#include <atomic>

namespace Zorvik::Audio::Plugin {

// The last control change received. It takes no lock of its own: one thread writes it (the
// host's audio thread) while listeners of any thread follow its events, which notify on the
// writing thread. Each field is atomic so that a reader elsewhere sees a whole value.
class CMIDICCMessage : public virtual IMIDICCMessage {
public:
    CMIDICCMessage() = default;
    CMIDICCMessage(const CMIDICCMessage&) = delete;
    CMIDICCMessage& operator=(const CMIDICCMessage&) = delete;
    ~CMIDICCMessage() override = default;

    int GetChannel() const override { return m_channel.load(std::memory_order_relaxed); }
    int GetNumber() const override { return m_number.load(std::memory_order_relaxed); }
    int GetValue() const override { return m_value.load(std::memory_order_relaxed); }
    Core::IEventProvider* GetChangedEvent() override { return &m_changed; }
    Core::IEventProvider* GetReceivedEvent() override { return &m_received; }

    void SetChannel(int channel) override { Set(m_channel, channel); }
    void SetNumber(int number) override { Set(m_number, number); }
    void SetValue(int value) override { Set(m_value, value); }
    void CopyFrom(const IConstMIDICCMessage& other, bool force) override;

private:
    void Set(std::atomic<int>& field, int value);

    std::atomic<int> m_channel = 0;
    std::atomic<int> m_number = 0;
    std::atomic<int> m_value = 0;
    System::CMTEventProvider m_changed;
    System::CMTEventProvider m_received;
};

} // namespace Zorvik::Audio::Plugin
