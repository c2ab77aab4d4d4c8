#pragma once

#include "Zorvik/Core/TDynamicVector.h"

#include <cmath>

namespace Zorvik::Serialization {
class IReadDataStream;
class IWriteDataStream;
} // namespace Zorvik::Serialization

namespace Zorvik::Math {

// The time side of a swept series: a ring of point times whose size is a power of two, the
// slot of the newest point and the number of valid points, with the search that turns a time
// offset into a pair of neighbouring points. The owner keeps one value slot per time slot.
// Positions may run below 0 or past the capacity; a position's slot is position AND mask.
class CSweptTimeline {
public:
    using CDoubles = Core::TDynamicVector<double>;

    // n when it is a power of two of at least 2, else the next power of two above n.
    static int CapacityFor(unsigned n);

    // An empty ring of capacity slots.
    void Reset(int capacity);
    // No slots at all (a discarded stored series).
    void Clear();

    int GetCapacity() const { return m_Times.GetCount(); }
    int GetPointsCount() const { return m_PointsCount; }
    int GetCurrentIndex() const { return m_CurrentIndex; }
    int GetMask() const { return m_Mask; }
    double GetPointsPerSecond() const { return m_PointsPerSecond; }
    double GetDuration() const { return m_Duration; }
    void SetDuration(double seconds) { m_Duration = seconds; }

    // The slot that receives a new point at time, or -1 when the point is refused: the ring
    // has no slot, or time is not later than the newest point's (NaN included).
    int Append(double time);

    // The value at time offset t from the newest point: the newest value for t >= 0, linear
    // interpolation between the points around the target time, and the default where there
    // is nothing to interpolate. valueAt(slot) gives a slot's value, defaultValue() the default.
    template <class FValue, class FDefault>
    double Evaluate(double t, FValue valueAt, FDefault defaultValue) const;

    // Whether the fields describe a usable ring for valueCount value slots, hasValue(slot)
    // telling whether a valid point's slot holds its value.
    template <class FHasValue>
    bool IsUsable(int valueCount, FHasValue hasValue) const;

    // "times", then "currentIndex", "mask", "pointsCount", "duration", "pointsPerSecond".
    bool WriteTimes(Serialization::IWriteDataStream& stream) const;
    bool WriteState(Serialization::IWriteDataStream& stream) const;
    // A complete stream that lacks an entry empties the times or zeroes the field.
    bool ReadTimes(const Serialization::IReadDataStream& stream);
    bool ReadState(const Serialization::IReadDataStream& stream);

    // A list of doubles: item + "Count", then item0, item1, ...
    static bool WriteDoubles(Serialization::IWriteDataStream& stream, const char* name, const char* item,
                             const CDoubles& values);
    // The count resizes the list (new slots 0), then every item is read; without the count an
    // incremental stream still reads the items of the current list. A complete stream that
    // cannot give the whole list empties it.
    static bool ReadDoubles(const Serialization::IReadDataStream& stream, const char* name, const char* item,
                            CDoubles& values);

private:
    double TimeAt(int position) const { return m_Times[position & m_Mask]; }

    CDoubles m_Times;
    int m_CurrentIndex = -1;
    int m_Mask = 0;
    int m_PointsCount = 0;
    double m_Duration = 0.0;
    double m_PointsPerSecond = 0.0;
};

template <class FValue, class FDefault>
double CSweptTimeline::Evaluate(double t, FValue valueAt, FDefault defaultValue) const
{
    if (m_PointsCount == 0)
        return defaultValue();
    const int newest = m_CurrentIndex;
    if (t >= 0.0)
        return valueAt(newest & m_Mask);
    if (m_PointsCount == 1)
        return defaultValue();

    const int beforeOldest = newest - m_PointsCount;
    const double target = TimeAt(newest) + t;
    // An offset too small to move off the newest point's time.
    if (target >= TimeAt(newest))
        return valueAt(newest & m_Mask);
    // The density only seeds the search; it is bounded to the valid points so that a stored
    // density can never send the search elsewhere.
    const double offset = std::trunc(t * m_PointsPerSecond + 0.5);
    int i = beforeOldest + 1;
    if (offset > 0.0)
        i = newest;
    else if (offset > static_cast<double>(beforeOldest + 1 - newest))
        i = newest + static_cast<int>(offset);

    while (i < newest - 1 && target > TimeAt(i))
        ++i;
    while (i > beforeOldest && !(target >= TimeAt(i)))
        --i;
    if (i <= beforeOldest)
        return defaultValue();
    const double next = valueAt((i + 1) & m_Mask);
    const double current = valueAt(i & m_Mask);
    return (target - TimeAt(i)) / (TimeAt(i + 1) - TimeAt(i)) * (next - current) + current;
}

template <class FHasValue>
bool CSweptTimeline::IsUsable(int valueCount, FHasValue hasValue) const
{
    const int capacity = m_Mask + 1;
    if (m_Mask < 1 || m_Mask >= (1 << 30) || (capacity & m_Mask) != 0)
        return false;
    if (valueCount != capacity || m_Times.GetCount() != capacity)
        return false;
    if (m_PointsCount < 0 || m_PointsCount > capacity || m_CurrentIndex < -1 || m_CurrentIndex > m_Mask)
        return false;
    if ((m_PointsCount == 0) != (m_CurrentIndex == -1))
        return false;
    const int oldest = m_CurrentIndex - m_PointsCount + 1;
    for (int position = oldest; position <= m_CurrentIndex; ++position) {
        if (std::isnan(TimeAt(position)) || !hasValue(position & m_Mask))
            return false;
        if (position > oldest && !(TimeAt(position - 1) < TimeAt(position)))
            return false;
    }
    return true;
}

} // namespace Zorvik::Math
