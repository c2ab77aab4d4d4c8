#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/RefCountItem.h"
#include "Zorvik/Core/RefCountItemPtr.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/TRuntimeDeSerializer.h"
#include "Zorvik/Serialization/TSerializableNamedValue.h"

namespace Zorvik::Serialization {

// A name with a polymorphic object (a curve, a surface, a custom property value) written in
// the type-tagged form under "value". The object and the command run on each object this item
// creates while reading are shared with the item's copies by reference count, without a lock:
// copies see the same object until one of them is given another, and live on one thread.
template <class I>
class TSerializableNamedTypedPointer : public virtual ISerializable {
public:
    using PostCreateCommand = Core::TIArgCommand<I*>;

    TSerializableNamedTypedPointer() = default;
    TSerializableNamedTypedPointer(const TSerializableNamedTypedPointer&) = default;
    TSerializableNamedTypedPointer& operator=(const TSerializableNamedTypedPointer&) = default;
    ~TSerializableNamedTypedPointer() override = default;

    const char* GetName() const { return m_name.GetString(); }
    void SetName(const char* name) { m_name = Core::CCharString(name); }

    I* GetObject() const { return m_object.Get() != nullptr ? m_object.Get()->GetItem() : nullptr; }
    // Takes the object over; the object held before is released (destroyed with its last holder).
    void SetObject(I* object) { Replace(m_object, object); }

    PostCreateCommand* GetPostCreateCommand() const
    {
        return m_postCreate.Get() != nullptr ? m_postCreate.Get()->GetItem() : nullptr;
    }
    void SetPostCreateCommand(PostCreateCommand* command) { Replace(m_postCreate, command); }

    bool SerializeTo(IWriteDataStream& stream) const override
    {
        const bool nameWritten = stream.WriteString("name", m_name.GetString());
        const bool valueWritten = stream.WriteObject("value", CTypeSerializer(GetObject()));
        return nameWritten && valueWritten;
    }

    // An object of the stored class already held is read in place (for every copy that shares
    // it); another class is created anew. A failed read leaves no object, unless the stream is
    // incremental: the object then stays as the reader left it.
    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        const bool nameRead = ReadNamedValueText(stream, "name", m_name);
        I* target = GetObject();
        TRuntimeDeSerializer<I> reader(&target, GetPostCreateCommand());
        const bool valueRead = stream.ReadObject("value", reader);
        SetObject(valueRead || stream.IsIncremental() ? target : nullptr);
        return (nameRead && valueRead) || stream.IsIncremental();
    }

private:
    template <class T>
    static void Replace(Core::RefCountItemPtr<T*>& slot, T* pointer)
    {
        if (slot.Get() != nullptr ? slot.Get()->GetItem() == pointer : pointer == nullptr)
            return;
        if (pointer == nullptr) {
            slot.Set(nullptr);
            return;
        }
        auto* holder = new Core::RefCountItem<T*>(pointer);
        slot.Set(holder);
        holder->Release(); // the slot holds the only reference
    }

    Core::CCharString m_name;
    Core::RefCountItemPtr<I*> m_object;
    Core::RefCountItemPtr<PostCreateCommand*> m_postCreate;
};

} // namespace Zorvik::Serialization
