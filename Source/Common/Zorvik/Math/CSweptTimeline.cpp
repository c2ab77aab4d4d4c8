/*
 * Moves a ring of point times forward and stores and loads it. Append accepts points only once
 * Reset or a load has given the ring slots; each accepted point advances the newest slot and, from
 * the second on, refreshes the point density from which Evaluate starts its search. ReadTimes and
 * ReadState fill the fields without comparing them, so the owner has to call IsUsable after both
 * and discard the series when it fails.
 */
#include "Zorvik/Math/CSweptTimeline.h"

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TVectorSerializer.h"

#include <bit>

namespace Zorvik::Math {

int CSweptTimeline::CapacityFor(unsigned n)
{
    // Larger rings do not fit the int positions; such requests are clamped.
    constexpr unsigned largest = 1u << 30;
    if (n >= largest)
        return static_cast<int>(largest);
    if (n >= 2 && std::has_single_bit(n))
        return static_cast<int>(n);
    // bit_width counts the bits of n, so 5 needs 3 and gives 1 << 3 = 8, while 1 gives 2 and 0
    // gives 1.
    return static_cast<int>(1u << std::bit_width(n));
}

void CSweptTimeline::Reset(int capacity)
{
    m_Times.Resize(0, true);
    m_Times.Resize(capacity, true);
    for (int i = 0; i < capacity; ++i)
        m_Times[i] = 0.0;
    m_PointsCount = 0;
    // Works as a mask only because capacity is a power of two: with 8 slots the mask is 7 and
    // position -1 falls in slot 7.
    m_Mask = capacity - 1;
    m_CurrentIndex = -1;
}

void CSweptTimeline::Clear()
{
    m_Times.Resize(0, true);
    m_CurrentIndex = 0;
    m_Mask = 0;
    m_PointsCount = 0;
}

int CSweptTimeline::Append(double time)
{
    const int capacity = m_Times.GetCount();
    // Tested first, because Clear leaves index 0 and TimeAt would then read an empty list.
    if (capacity == 0)
        return -1;
    // Equal times are refused too, as Evaluate divides by the gap between neighbours. Index -1
    // means there is no newest point to compare with.
    if (m_CurrentIndex != -1 && !(time > TimeAt(m_CurrentIndex)))
        return -1;
    // Wraps onto the oldest slot when the ring is full: with 4 slots, 3 is followed by 4 & 3 = 0.
    m_CurrentIndex = (m_CurrentIndex + 1) & m_Mask;
    if (m_PointsCount < capacity)
        ++m_PointsCount;
    m_Times[m_CurrentIndex] = time;
    if (m_PointsCount > 1) {
        // The position may be negative: 4 points in 4 slots with the newest in slot 1 give -2,
        // whose slot 2 holds the oldest. If they span 1.5 seconds, the density is 3 / 1.5 = 2.
        const double span = time - TimeAt(m_CurrentIndex - m_PointsCount + 1);
        m_PointsPerSecond = static_cast<float>(m_PointsCount - 1) / span;
    }
    return m_CurrentIndex;
}

bool CSweptTimeline::WriteTimes(Serialization::IWriteDataStream& stream) const
{
    return WriteDoubles(stream, "times", "time", m_Times);
}

bool CSweptTimeline::WriteState(Serialization::IWriteDataStream& stream) const
{
    // Results are collected first, so a failed entry does not stop the later writes.
    const bool currentIndex = stream.WriteInt32("currentIndex", m_CurrentIndex);
    const bool mask = stream.WriteInt32("mask", m_Mask);
    const bool pointsCount = stream.WriteInt32("pointsCount", m_PointsCount);
    const bool duration = stream.WriteDouble("duration", m_Duration);
    const bool pointsPerSecond = stream.WriteDouble("pointsPerSecond", m_PointsPerSecond);
    return currentIndex && mask && pointsCount && duration && pointsPerSecond;
}

bool CSweptTimeline::ReadTimes(const Serialization::IReadDataStream& stream)
{
    return ReadDoubles(stream, "times", "time", m_Times);
}

namespace {

// A complete stream that lacks the entry resets the field to 0.
template <class T, class FRead>
bool ReadField(const Serialization::IReadDataStream& stream, T& field, FRead read)
{
    if (read(&field))
        return true;
    if (!stream.IsIncremental())
        field = 0;
    return false;
}

} // namespace

bool CSweptTimeline::ReadState(const Serialization::IReadDataStream& stream)
{
    // Every entry is read before the results are joined: a missing one must not leave the fields
    // after it unread.
    const bool currentIndex =
        ReadField(stream, m_CurrentIndex, [&](int* v) { return stream.ReadInt32("currentIndex", v); });
    const bool mask = ReadField(stream, m_Mask, [&](int* v) { return stream.ReadInt32("mask", v); });
    const bool pointsCount =
        ReadField(stream, m_PointsCount, [&](int* v) { return stream.ReadInt32("pointsCount", v); });
    const bool duration =
        ReadField(stream, m_Duration, [&](double* v) { return stream.ReadDouble("duration", v); });
    const bool pointsPerSecond =
        ReadField(stream, m_PointsPerSecond, [&](double* v) { return stream.ReadDouble("pointsPerSecond", v); });
    return currentIndex && mask && pointsCount && duration && pointsPerSecond;
}

namespace {

class CDoublesReader : public virtual Serialization::IDeSerialize {
public:
    CDoublesReader(const char* item, CSweptTimeline::CDoubles& values) : m_Item(item), m_Values(values) {}

    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        int count = 0;
        const bool counted = stream.ReadInt32(Serialization::GetListCountName(m_Item).c_str(), &count) && count >= 0;
        if (!counted && !stream.IsIncremental())
            return false;
        // A complete list holds its last item: a damaged count must not size the ring.
        double last = 0.0;
        if (counted && count > 0 && !stream.IsIncremental() &&
            !stream.ReadDouble(Serialization::GetListItemName(m_Item, count - 1).c_str(), &last))
            return false;
        if (counted) {
            // Growing from 3 to 5 zeroes items 3 and 4, which an incremental stream may not
            // supply.
            const int oldCount = m_Values.GetCount();
            m_Values.Resize(count, true);
            for (int i = oldCount; i < count; ++i)
                m_Values[i] = 0.0;
        }
        bool allRead = true;
        // The read stands before && so that one missing item does not end the reading.
        for (int i = 0; i < m_Values.GetCount(); ++i)
            allRead = stream.ReadDouble(Serialization::GetListItemName(m_Item, i).c_str(), &m_Values[i]) && allRead;
        return counted && (allRead || stream.IsIncremental());
    }

private:
    const char* m_Item;
    CSweptTimeline::CDoubles& m_Values;
};

} // namespace

bool CSweptTimeline::WriteDoubles(Serialization::IWriteDataStream& stream, const char* name, const char* item,
                                  const CDoubles& values)
{
    return stream.WriteObject(name, Serialization::TVectorSerializer<CDoubles>(values, item));
}

bool CSweptTimeline::ReadDoubles(const Serialization::IReadDataStream& stream, const char* name, const char* item,
                                 CDoubles& values)
{
    CDoublesReader reader(item, values);
    if (stream.ReadObject(name, reader))
        return true;
    // For the timeline's own times, an empty list can no longer match the mask, so IsUsable
    // rejects the series.
    if (!stream.IsIncremental())
        values.Resize(0, true);
    return false;
}

} // namespace Zorvik::Math
