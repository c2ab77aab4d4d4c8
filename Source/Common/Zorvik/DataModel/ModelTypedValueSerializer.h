#pragma once

#include "Zorvik/DataModel/ModelObjectPersistence.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInit.h"
#include "Zorvik/Serialization/CTypeDeSerializerTester.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/IReadDataHolder.h"
#include "Zorvik/Serialization/IValueSerializable.h"
#include "Zorvik/Serialization/IWriteDataHolder.h"
#include "Zorvik/Serialization/TRuntimeDeSerializer.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Zorvik::DataModel {

// Writes the current value of a curve, surface or custom property capture object I as one
// object entry in the type-tagged form ("isNull", "type", content). The object is not owned.
template <class I>
class ModelTypedValueSerializer : public virtual Serialization::IValueSerialize {
public:
    // The polymorphic value interface: IFunction, IBinaryFunction or IDynamicPropertyValue.
    using ValueInterface = std::remove_cvref_t<decltype(std::declval<const I&>().GetValue())>;

    explicit ModelTypedValueSerializer(I* object) : m_object(object) {}

    bool SerializeValueTo(Serialization::IWriteDataHolder& holder) override
    {
        const ValueInterface& value = m_object->GetValue();
        return holder.WriteObject(Serialization::CTypeSerializer(&value));
    }

protected:
    I* m_object;
};

// Also reads the value back into a writable object. A full entry makes a new value of the
// stored class through the object registry; an incremental entry without "type", or any entry
// of an object marked "is_reference", updates a copy of the current value. A value that cannot
// be read resets the object to its description's default unless the holder is incremental.
// Custom properties may carry an initialiser (owned) that prepares every value made here.
template <class I>
class ModelTypedValueDeSerializer : public ModelTypedValueSerializer<I>,
                                    public virtual Serialization::IValueSerializable {
public:
    using ValueInterface = typename ModelTypedValueSerializer<I>::ValueInterface;

    explicit ModelTypedValueDeSerializer(I* object, Objects::ICustomPropertyInit* context = nullptr)
        : ModelTypedValueSerializer<I>(object), m_context(context)
    {
    }

    bool DeSerializeValueFrom(const Serialization::IReadDataHolder& holder) override
    {
        I& object = *this->m_object;
        Serialization::CTypeDeSerializerTester probe;
        holder.ReadObject(probe);
        const bool update = probe.WasRead() && probe.IsIncremental() && !probe.HasType();
        std::unique_ptr<ValueInterface> prototype(
            update || IsReferenceObject(&object.GetInfo()) ? object.GetValue().Clone() : nullptr);

        Core::TIArgCommand<ValueInterface*>* postCreate = nullptr;
        if constexpr (std::is_same_v<ValueInterface, Objects::IDynamicPropertyValue>) {
            if (m_context != nullptr) {
                m_context->Connect(&object.GetInfo());
                postCreate = m_context.get();
            }
        }
        ValueInterface* produced = prototype.get();
        Serialization::TRuntimeDeSerializer<ValueInterface> reader(&produced, postCreate);
        const bool read = holder.ReadObject(reader);
        const std::unique_ptr<ValueInterface> made(produced != prototype.get() ? produced : nullptr);

        if (read && produced != nullptr)
            object.SetValue(*produced);
        else if (!holder.IsIncremental())
            object.SetValue(object.GetInfo().GetDefaultValue());
        return read || holder.IsIncremental();
    }

private:
    std::unique_ptr<Objects::ICustomPropertyInit> m_context;
};

} // namespace Zorvik::DataModel
