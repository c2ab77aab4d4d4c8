/*
 * Gathers parameter points in a fixed array of queues, of which the first m_used are in use.
 * addParameterData finds a parameter's queue or claims and resets the next one, so Clear only has
 * to set m_used to 0 and old points vanish when their queue is claimed again. Each queue then
 * keeps its own points in order of offset as they are added.
 */
#include "Zorvik/Audio/VST3Host/CVST3ParameterChanges.h"

using namespace Steinberg;

namespace Zorvik::Audio::VST3Host {

CVST3ParameterChanges::CVST3ParameterChanges(int queuesCount)
    : m_queues(static_cast<size_t>(queuesCount > 0 ? queuesCount : 0))
{
}

tresult PLUGIN_API CVST3ParameterChanges::queryInterface(const TUID iid, void** object)
{
    if (object != nullptr && FUnknownPrivate::iidEqual(iid, Vst::IParameterChanges::iid))
        return Answer(static_cast<Vst::IParameterChanges*>(this), object);
    return QueryUnknown(iid, object);
}

Vst::IParamValueQueue* PLUGIN_API CVST3ParameterChanges::getParameterData(int32 index)
{
    return index >= 0 && index < m_used ? &m_queues[static_cast<size_t>(index)] : nullptr;
}

Vst::IParamValueQueue* PLUGIN_API CVST3ParameterChanges::addParameterData(const Vst::ParamID& id, int32& index)
{
    for (int i = 0; i < m_used; ++i) {
        if (m_queues[static_cast<size_t>(i)].getParameterId() == id) {
            index = i;
            return &m_queues[static_cast<size_t>(i)];
        }
    }
    // The vector never grows, so queue pointers already handed out stay valid.
    if (m_used >= static_cast<int>(m_queues.size()))
        return nullptr;
    index = m_used;
    CQueue& queue = m_queues[static_cast<size_t>(m_used++)];
    queue.Reset(this, id);
    return &queue;
}

bool CVST3ParameterChanges::AddPoint(Vst::ParamID id, int offset, double value)
{
    int32 index = 0;
    Vst::IParamValueQueue* queue = addParameterData(id, index);
    return queue != nullptr && queue->addPoint(offset, value, index) == kResultOk;
}

tresult PLUGIN_API CVST3ParameterChanges::CQueue::queryInterface(const TUID iid, void** object)
{
    if (object == nullptr)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual(iid, Vst::IParamValueQueue::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid)) {
        addRef();
        *object = static_cast<Vst::IParamValueQueue*>(this);
        return kResultOk;
    }
    *object = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API CVST3ParameterChanges::CQueue::addRef()
{
    // A queue that was never claimed has no owner to count for it and answers 1.
    return m_owner != nullptr ? m_owner->addRef() : 1;
}

uint32 PLUGIN_API CVST3ParameterChanges::CQueue::release()
{
    return m_owner != nullptr ? m_owner->release() : 1;
}

void CVST3ParameterChanges::CQueue::Reset(CVST3ParameterChanges* owner, Vst::ParamID id)
{
    m_owner = owner;
    m_id = id;
    m_count = 0;
}

tresult PLUGIN_API CVST3ParameterChanges::CQueue::getPoint(int32 index, int32& offset, Vst::ParamValue& value)
{
    if (index < 0 || index >= m_count)
        return kInvalidArgument;
    offset = m_points[index].offset;
    value = m_points[index].value;
    return kResultOk;
}

tresult PLUGIN_API CVST3ParameterChanges::CQueue::addPoint(int32 offset, Vst::ParamValue value, int32& index)
{
    // Searches from the end, so points added in order need no steps. With offsets 0, 10, 20, a
    // point at 15 stops at 2 and goes before 20; one at 10 also stops at 2 and replaces the value
    // of point 1.
    int at = m_count;
    while (at > 0 && m_points[at - 1].offset > offset)
        --at;
    if (at > 0 && m_points[at - 1].offset == offset) {
        m_points[at - 1].value = value;
        index = at - 1;
        return kResultOk;
    }
    if (m_count == PointsPerQueue) {
        if (at < m_count)
            return kResultFalse; // an earlier point of a full queue would push a later one out
        // Only the value is taken; the last point keeps its offset. A full queue ending at offset
        // 100 that is given a point at 200 holds the new value at 100.
        m_points[m_count - 1].value = value;
        index = m_count - 1;
        return kResultOk;
    }
    // Moves from the back, so no point is overwritten before it has been copied.
    for (int i = m_count; i > at; --i)
        m_points[i] = m_points[i - 1];
    m_points[at] = {offset, value};
    ++m_count;
    index = at;
    return kResultOk;
}

} // namespace Zorvik::Audio::VST3Host
