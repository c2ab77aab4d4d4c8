/*
 * Keeps a timed series of numbers in two parallel parts: the timeline holds the times and decides
 * which slot a point takes, and m_Values holds the number under the same slot index. Adding a
 * point asks the timeline for its slot first, and evaluation hands the timeline callbacks that
 * look values up by slot. Both parts must therefore be sized, loaded and cleared together.
 */
#include "Zorvik/Math/CSweptValues.h"

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

namespace Zorvik::Math {

void CSweptValues::SetCapacity(unsigned count)
{
    const int capacity = CSweptTimeline::CapacityFor(count);
    // Emptied before growing and then zeroed slot by slot, so no number of the earlier series
    // stays.
    m_Values.Resize(0, true);
    m_Values.Resize(capacity, true);
    for (int i = 0; i < capacity; ++i)
        m_Values[i] = 0.0;
    m_Timeline.Reset(capacity);
}

bool CSweptValues::AddPoint(double time, double value)
{
    const int slot = m_Timeline.Append(time);
    // A negative slot means refusal; returning before the write keeps m_Values in step with the
    // timeline.
    if (slot < 0)
        return false;
    m_Values[slot] = value;
    return true;
}

double CSweptValues::Evaluate(double t) const
{
    return m_Timeline.Evaluate(
        t, [this](int slot) { return m_Values[slot]; }, [this] { return m_DefaultValue; });
}

bool CSweptValues::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // All writes run before their results are joined, so one failure does not skip the later
    // entries.
    const bool version = stream.WriteInt32("version", 1);
    const bool values = CSweptTimeline::WriteDoubles(stream, "values", "value", m_Values);
    const bool times = m_Timeline.WriteTimes(stream);
    const bool state = m_Timeline.WriteState(stream);
    const bool defaultValue = stream.WriteDouble("defaultValue", m_DefaultValue);
    return version && values && times && state && defaultValue;
}

bool CSweptValues::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    const bool versionRead = stream.ReadInt32("version", &version);
    const bool valuesRead = CSweptTimeline::ReadDoubles(stream, "values", "value", m_Values);
    const bool timesRead = m_Timeline.ReadTimes(stream);
    const bool stateRead = m_Timeline.ReadState(stream);
    const bool defaultRead = stream.ReadDouble("defaultValue", &m_DefaultValue);
    if (!defaultRead && !stream.IsIncremental())
        m_DefaultValue = 0.0;

    // A stored series that does not describe a consistent ring is discarded.
    if (!m_Timeline.IsUsable(m_Values.GetCount(), [](int) { return true; })) {
        m_Values.Resize(0, true);
        m_Timeline.Clear();
        m_DefaultValue = 0.0;
        return stream.IsIncremental();
    }
    return (versionRead && valuesRead && timesRead && stateRead && defaultRead) || stream.IsIncremental();
}

} // namespace Zorvik::Math
