#pragma once

#include "Zorvik/Serialization/IReadDataHolder.h"
#include "Zorvik/Serialization/IValueSerializable.h"
#include "Zorvik/Serialization/IWriteDataHolder.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Zorvik::DataModel {

// How a plain value travels through a holder: parameters as doubles, texts as texts.
template <class V>
struct TModelValueIO;

template <>
struct TModelValueIO<double> {
    static bool Write(Serialization::IWriteDataHolder& holder, double value) { return holder.WriteDouble(value); }

    template <class O>
    static bool ReadInto(const Serialization::IReadDataHolder& holder, O& object)
    {
        double value = 0.0;
        if (!holder.ReadDouble(&value))
            return false;
        object.SetValue(value);
        return true;
    }
};

template <>
struct TModelValueIO<const char*> {
    static bool Write(Serialization::IWriteDataHolder& holder, const char* text) { return holder.WriteString(text); }

    template <class O>
    static bool ReadInto(const Serialization::IReadDataHolder& holder, O& object)
    {
        char* text = nullptr;
        if (!holder.ReadString(&text))
            return false;
        const std::unique_ptr<char[]> owned(text);
        object.SetValue(text);
        return true;
    }
};

// Writes the current value of a parameter or text capture object I (read-only or writable)
// as one unnamed value. The object is not owned.
template <class I>
class ModelValueSerializer : public virtual Serialization::IValueSerialize {
public:
    using Value = decltype(std::declval<const I&>().GetValue());
    using IO = TModelValueIO<std::remove_cvref_t<Value>>;

    explicit ModelValueSerializer(I* object) : m_object(object) {}

    bool SerializeValueTo(Serialization::IWriteDataHolder& holder) override
    {
        return IO::Write(holder, m_object->GetValue());
    }

protected:
    I* m_object;
};

// Also reads the value back into a writable object. A missing value resets the object to its
// description's default and fails, unless the holder is incremental: then nothing changes and
// the read counts as done.
template <class I>
class ModelValueDeSerializer : public ModelValueSerializer<I>, public virtual Serialization::IValueSerializable {
public:
    using ModelValueSerializer<I>::ModelValueSerializer;

    bool DeSerializeValueFrom(const Serialization::IReadDataHolder& holder) override
    {
        if (ModelValueSerializer<I>::IO::ReadInto(holder, *this->m_object))
            return true;
        if (!holder.IsIncremental())
            this->m_object->SetValue(this->m_object->GetInfo().GetDefaultValue());
        return holder.IsIncremental();
    }
};

} // namespace Zorvik::DataModel
