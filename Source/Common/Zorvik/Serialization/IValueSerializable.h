#pragma once

namespace Zorvik::Serialization {

class IReadDataHolder;
class IWriteDataHolder;

// A value object (a parameter's value, a curve, a custom property) writes itself as one
// unnamed value; objects are asked for these interfaces by their GUID texts.
class IValueSerialize {
public:
    static constexpr char InterfaceGUID[] = "{953AB8FA-6848-432F-8E73-D4F694BF659F}";

    virtual bool SerializeValueTo(IWriteDataHolder& holder) = 0;
    virtual ~IValueSerialize() = default;
};

class IValueDeSerialize {
public:
    static constexpr char InterfaceGUID[] = "{D1F0A0F3-3AD5-4A22-8010-78E0372FD076}";

    virtual bool DeSerializeValueFrom(const IReadDataHolder& holder) = 0;
    virtual ~IValueDeSerialize() = default;
};

class IValueSerializable : public virtual IValueSerialize, public virtual IValueDeSerialize {
public:
    static constexpr char InterfaceGUID[] = "{4D6801CB-A793-4C49-ABD4-A1DC158287FA}";

    ~IValueSerializable() override = default;
};

} // namespace Zorvik::Serialization
