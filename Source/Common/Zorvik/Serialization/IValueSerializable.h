#pragma once

namespace Zorvik::Serialization {

class IReadDataHolder;
class IWriteDataHolder;

// A value object (a parameter's value, a curve, a custom property) writes itself as one
// unnamed value; objects are asked for these interfaces by the GUID texts below.
class IValueSerialize {
public:
    virtual bool SerializeValueTo(IWriteDataHolder& holder) = 0;
    virtual ~IValueSerialize() = default;
};

class IValueDeSerialize {
public:
    virtual bool DeSerializeValueFrom(const IReadDataHolder& holder) = 0;
    virtual ~IValueDeSerialize() = default;
};

class IValueSerializable : public virtual IValueSerialize, public virtual IValueDeSerialize {
public:
    ~IValueSerializable() override = default;
};

inline constexpr const char* kValueSerializeGUID = "{953AB8FA-6848-432F-8E73-D4F694BF659F}";
inline constexpr const char* kValueDeSerializeGUID = "{D1F0A0F3-3AD5-4A22-8010-78E0372FD076}";
inline constexpr const char* kValueSerializableGUID = "{4D6801CB-A793-4C49-ABD4-A1DC158287FA}";

} // namespace Zorvik::Serialization
