/*
 * Stores events by value in slots made at construction, with m_count marking how many are in use.
 */
#include "Zorvik/Audio/VST3Host/CVST3EventList.h"

using namespace Steinberg;

namespace Zorvik::Audio::VST3Host {

// A negative capacity counts as 0, giving a list that refuses each event.
CVST3EventList::CVST3EventList(int capacity) : m_events(static_cast<size_t>(capacity > 0 ? capacity : 0)) {}

tresult PLUGIN_API CVST3EventList::queryInterface(const TUID iid, void** object)
{
    if (object != nullptr && FUnknownPrivate::iidEqual(iid, Vst::IEventList::iid))
        return Answer(static_cast<Vst::IEventList*>(this), object);
    return QueryUnknown(iid, object);
}

tresult PLUGIN_API CVST3EventList::getEvent(int32 index, Vst::Event& event)
{
    // Checked against m_count, not the vector's size, so events left over from before Clear cannot
    // be read.
    if (index < 0 || index >= m_count)
        return kInvalidArgument;
    event = m_events[static_cast<size_t>(index)];
    return kResultOk;
}

tresult PLUGIN_API CVST3EventList::addEvent(Vst::Event& event)
{
    if (m_count >= static_cast<int>(m_events.size()))
        return kResultFalse;
    m_events[static_cast<size_t>(m_count++)] = event;
    return kResultOk;
}

} // namespace Zorvik::Audio::VST3Host
