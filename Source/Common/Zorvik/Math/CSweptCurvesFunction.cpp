/*
 * Stores the curves of a swept series and leaves all time handling to the timeline. The two are
 * tied by slot numbers: SetCapacity sizes both alike, Append names the slot that AddPoint fills,
 * and Evaluate hands the timeline callbacks that look values up by slot. Loading reads curves,
 * times, state and default curve separately and then checks that the series fits together.
 */
#include "Zorvik/Math/CSweptCurvesFunction.h"

#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/Math/TTypedList.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TRuntimeDeSerializer.h"

#include <vector>

namespace Zorvik::Math {

CSweptCurvesFunction::CSweptCurvesFunction() : m_DefaultValue(new CConstantFunction(0.0)) {}

CSweptCurvesFunction::CSweptCurvesFunction(const CSweptCurvesFunction& other)
    : IBinaryFunction(other),
      m_DefaultValue(other.m_DefaultValue->Clone()),
      m_Curves(other.m_Curves.GetCount()),
      m_Timeline(other.m_Timeline)
{
    for (int i = 0; i < m_Curves.GetCount(); ++i)
        m_Curves[i] = other.m_Curves[i] != nullptr ? other.m_Curves[i]->Clone() : nullptr;
}

CSweptCurvesFunction::~CSweptCurvesFunction()
{
    Clear();
    delete m_DefaultValue;
}

void CSweptCurvesFunction::SetCapacity(unsigned count)
{
    Clear();
    const int capacity = CSweptTimeline::CapacityFor(count);
    m_Curves.Resize(capacity, true);
    // Empty slots must be null because AddPoint and Clear delete whatever a slot holds.
    for (int i = 0; i < capacity; ++i)
        m_Curves[i] = nullptr;
    m_Timeline.Reset(capacity);
}

bool CSweptCurvesFunction::AddPoint(double time, const IFunction& curve)
{
    const int slot = m_Timeline.Append(time);
    if (slot < 0)
        return false;
    // In a full ring this slot still holds the oldest point's curve.
    delete m_Curves[slot];
    m_Curves[slot] = curve.Clone();
    return true;
}

const IFunction* CSweptCurvesFunction::SetDefaultValue(const IFunction& curve)
{
    // Cloned before the delete, so curve may be the current default itself.
    IFunction* clone = curve.Clone();
    delete m_DefaultValue;
    m_DefaultValue = clone;
    return clone;
}

void CSweptCurvesFunction::Clear()
{
    for (int i = 0; i < m_Curves.GetCount(); ++i)
        delete m_Curves[i];
    m_Curves.Resize(0, true);
    m_Timeline.Clear();
}

double CSweptCurvesFunction::Evaluate(double t, double x) const
{
    // With points at times 0, 1 and 2, t = -0.5 aims at 1.5; if the last two curves give 10 and 20
    // at x, the result is 15. The slot lookup has no null test, as only slots of valid points are
    // asked for.
    return m_Timeline.Evaluate(
        t, [this, x](int slot) { return m_Curves[slot]->Evaluate(x); },
        [this, x] { return m_DefaultValue->Evaluate(x); });
}

bool CSweptCurvesFunction::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    const bool version = stream.WriteInt32("version", 1);
    const bool values = stream.WriteObject("values", TTypedListWriter<CCurves>("value", m_Curves));
    const bool times = m_Timeline.WriteTimes(stream);
    const bool state = m_Timeline.WriteState(stream);
    const bool defaultValue = stream.WriteObject("defaultValue", Serialization::CTypeSerializer(m_DefaultValue));
    return version && values && times && state && defaultValue;
}

bool CSweptCurvesFunction::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    stream.ReadInt32("version", &version);
    const bool valuesRead = ReadCurves(stream);
    const bool timesRead = m_Timeline.ReadTimes(stream);
    const bool stateRead = m_Timeline.ReadState(stream);
    const bool defaultRead = ReadDefaultValue(stream);

    // A stored series that does not describe a consistent ring, or whose points lack their
    // curves, is discarded.
    if (!m_Timeline.IsUsable(m_Curves.GetCount(), [this](int slot) { return m_Curves[slot] != nullptr; })) {
        // The default curve goes back to 0 as well, even if it was read.
        Clear();
        ResetDefaultValue();
        return stream.IsIncremental();
    }
    return (valuesRead && timesRead && stateRead && defaultRead) || stream.IsIncremental();
}

// Curves of the same class as a slot's curve are read into it; a curve that another replaces is
// deleted; a stored null empties its slot. An unreadable list keeps the stored curves.
bool CSweptCurvesFunction::ReadCurves(const Serialization::IReadDataStream& stream)
{
    const int oldCount = m_Curves.GetCount();
    // The reader works on a copy of the pointers, so m_Curves can still tell old curves from new
    // ones.
    std::vector<IFunction*> slots(m_Curves.GetData(), m_Curves.GetData() + oldCount);
    TTypedListReader<IFunction> reader("value", slots);
    if (!stream.ReadObject("values", reader)) {
        // Only curves that came in during the failed read are deleted; the rest still belong to
        // m_Curves.
        for (int i = 0; i < static_cast<int>(slots.size()); ++i)
            if (slots[i] != (i < oldCount ? m_Curves[i] : nullptr))
                delete slots[i];
        return false;
    }
    const int newCount = static_cast<int>(slots.size());
    // A list shrinking from 8 to 4 would otherwise lose curves 4 to 7.
    for (int i = newCount; i < oldCount; ++i)
        delete m_Curves[i];
    m_Curves.Resize(newCount, true);
    for (int i = oldCount; i < newCount; ++i)
        m_Curves[i] = nullptr;
    for (int i = 0; i < newCount; ++i) {
        // An unchanged pointer needs no exchange; a null that was not stored as null leaves the
        // old curve in place.
        if (slots[i] == m_Curves[i] || (slots[i] == nullptr && !reader.IsStoredNull(i)))
            continue;
        delete m_Curves[i];
        m_Curves[i] = slots[i];
    }
    return true;
}

bool CSweptCurvesFunction::ReadDefaultValue(const Serialization::IReadDataStream& stream)
{
    // Starts at the current curve: if the pointer is unchanged afterwards, deleting the old curve
    // would destroy the one in use.
    IFunction* read = m_DefaultValue;
    Serialization::TRuntimeDeSerializer<IFunction> reader(&read);
    if (stream.ReadObject("defaultValue", reader) && read != nullptr) {
        if (read != m_DefaultValue) {
            delete m_DefaultValue;
            m_DefaultValue = read;
        }
        return true;
    }
    if (!stream.IsIncremental())
        ResetDefaultValue();
    return false;
}

void CSweptCurvesFunction::ResetDefaultValue()
{
    delete m_DefaultValue;
    m_DefaultValue = new CConstantFunction(0.0);
}

} // namespace Zorvik::Math
