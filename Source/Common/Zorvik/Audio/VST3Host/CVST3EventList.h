#pragma once

#include "Zorvik/Audio/VST3Host/VST3FUnknown.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <vector>

namespace Zorvik::Audio::VST3Host {

// The events of one process call, in a list of fixed capacity made once: adding and clearing
// never allocate. An event past the capacity is refused with kResultFalse.
class CVST3EventList final : public VST3FUnknown, public Steinberg::Vst::IEventList {
public:
    static constexpr int DefaultCapacity = 2048;

    explicit CVST3EventList(int capacity = DefaultCapacity);

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return AddReference(); }
    Steinberg::uint32 PLUGIN_API release() override { return ReleaseReference(); }

    Steinberg::int32 PLUGIN_API getEventCount() override { return m_count; }
    Steinberg::tresult PLUGIN_API getEvent(Steinberg::int32 index, Steinberg::Vst::Event& event) override;
    Steinberg::tresult PLUGIN_API addEvent(Steinberg::Vst::Event& event) override;

    void Clear() { m_count = 0; }

private:
    std::vector<Steinberg::Vst::Event> m_events;
    int m_count = 0;
};

} // namespace Zorvik::Audio::VST3Host
