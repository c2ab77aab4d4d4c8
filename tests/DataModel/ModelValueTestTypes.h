/*
 * Supplies a straight-line function and an integer property value that write their content to a
 * stream and read it back. The two treat gaps differently: the line accepts an entry with fields
 * missing, while the property fails without its level. The property also carries a mark that never
 * reaches the stream, which lets a test see whether an initialiser handled a value after it was
 * read.
 */
#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/DataModel/Objects/CCustomPropertyInfo.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"
#include "Zorvik/DataModel/TCaptureObject.h"
#include "Zorvik/Math/IFunction.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

// Values that the object registry re-creates by class GUID (registered by the serializer
// tests), with content fields that show whether a read filled an existing object or a new one.
namespace ModelValueTestTypes {

class CTestLine : public virtual Zorvik::Math::IFunction {
public:
    static constexpr char ClassGUID[] = "{0B7C4E52-9A1D-4E3F-8B26-5D7A1C9E0F31}";

    CTestLine() = default;
    CTestLine(double slope, double offset) : slope(slope), offset(offset) {}

    double Evaluate(double x) const override { return slope * x + offset; }
    IFunction* Clone() const override { return new CTestLine(slope, offset); }
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const override
    {
        // Stops at the first field that fails to write and reports the failure.
        return stream.WriteDouble("slope", slope) && stream.WriteDouble("offset", offset);
    }
    // Takes what the stream holds.
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream) override
    {
        // The results are ignored on purpose of partial entries: a field the stream lacks keeps
        // its current value and the read still succeeds. Reading only slope 3 into a line of 2 and
        // 5 gives 3 and 5.
        stream.ReadDouble("slope", &slope);
        stream.ReadDouble("offset", &offset);
        return true;
    }

    // These are the values of a newly made line, so the same entry with only slope 3 gives 3 and 0
    // there.
    double slope = 1.0;
    double offset = 0.0;
};

class CTestProperty : public virtual Zorvik::DataModel::Objects::IDynamicPropertyValue {
public:
    static constexpr char ClassGUID[] = "{6F2A9B13-4C8E-4D70-A5B1-2E9C3D7F8A04}";

    explicit CTestProperty(int level = 0) : level(level) {}

    const void* GetInterface(const char* guid) const override
    {
        // The GUID is compared as text, so a copy of it read from a stream matches too. The
        // pointer returned is that of a CTestProperty, so callers must cast it back to exactly
        // this type.
        return Zorvik::CoreUtilities::StrEqual(guid, ClassGUID) ? this : nullptr;
    }
    void* GetInterface(const char* guid) override
    {
        return Zorvik::CoreUtilities::StrEqual(guid, ClassGUID) ? this : nullptr;
    }
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const override
    {
        // Only level is stored; preparedFor is left out, so a value just read has no mark.
        return stream.WriteInt32("level", level);
    }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream) override
    {
        return stream.ReadInt32("level", &level);
    }
    IDynamicPropertyValue* Clone() const override
    {
        // The mark is copied along with the level, so it survives when a value is cloned. Only the
        // pointer is copied, so the name must outlive each clone.
        auto* copy = new CTestProperty(level);
        copy->preparedFor = preparedFor;
        return copy;
    }
    bool IsSameType(const IDynamicPropertyValue& other) const override
    {
        // Asks for more than the same class: levels 4 and 5 already differ. The marks are compared
        // as pointers, not as texts.
        auto* same = static_cast<const CTestProperty*>(other.GetInterface(ClassGUID));
        return same != nullptr && same->level == level && same->preparedFor == preparedFor;
    }

    int level;
    // The property an initialiser prepared this value for.
    const char* preparedFor = nullptr;
};

// A writable custom property of one thread.
using CTestCaptureProperty =
    Zorvik::DataModel::TCaptureObject<Zorvik::DataModel::Objects::IConstCustomPropertyInfo,
                                      Zorvik::DataModel::Objects::CCustomPropertyInfo, Zorvik::Core::CEventProvider>;

} // namespace ModelValueTestTypes
