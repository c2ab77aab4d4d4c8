#pragma once

#include "Zorvik/Audio/Plugin/IPluginGUIConnections.h"
#include "Zorvik/Serialization/ISerializable.h"

namespace Zorvik::Core {
template <class A>
class TIArgCommand;
}

namespace Zorvik::DataModel {
class IConstObjectInfo;
}

namespace Zorvik::Audio::Plugin {

// The value lists of the plug-in state: "count" (for information only), then one item per
// object of the plug-in's current description, "p", "s" or "obj" followed by its index, each
// after its ".meta" entry when the description carries metadata. Items are matched by index;
// stored items past the plug-in's objects are ignored. A missing or unreadable item gives the
// object its default in a complete stream and leaves it in an incremental one; an item the
// persistency policy refuses is skipped. Readers answer false only when "count" is missing
// from a complete stream.

// Host input parameters ("Bypass" first) as doubles in their own units. Values read are
// limited to the parameter's range; a value that is not a number counts as unreadable.
class CInputParamsSerializer : public virtual Serialization::ISerializable {
public:
    explicit CInputParamsSerializer(HostParams& params) : m_params(params) {}
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    HostParams& m_params;
};

// The input strings.
template <class Factories>
class CInputStringsSerializer : public virtual Serialization::ISerializable {
public:
    explicit CInputStringsSerializer(Factories& factories) : m_factories(factories) {}
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    Factories& m_factories;
};

// Curves, surfaces or custom properties, each item in the typed form (class GUID and
// content). A new value created for a custom property is handed to the post-create command.
// A post-create callback that is also told, before each object is read, which description the
// values it is handed next belong to.
class IDescribedPostCreate {
public:
    virtual void SetObjectInfo(const DataModel::IConstObjectInfo* info) = 0;
    virtual ~IDescribedPostCreate() = default;
};

template <class Factories, class I>
class TInputObjectsSerializer : public virtual Serialization::ISerializable {
public:
    TInputObjectsSerializer(Factories& factories, Core::TIArgCommand<I*>* postCreate = nullptr)
        : m_factories(factories), m_postCreate(postCreate)
    {
    }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    Factories& m_factories;
    Core::TIArgCommand<I*>* m_postCreate;
};

} // namespace Zorvik::Audio::Plugin
