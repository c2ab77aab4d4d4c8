#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ITypeSerializable.h"

#include <cstring>
#include <memory>

namespace Zorvik::Serialization {

// Reads a polymorphic object of interface I written in the type-tagged form (CTypeSerializer)
// into a target pointer. A stored null sets the target to null. A stored class equal to the
// class of the object the target holds is read into that object; another class is created
// through the object registry under I's interface GUID, handed to the post-create command and
// read, and replaces the target (null when it cannot be created or read). The object the
// target held before is never destroyed here: its owner keeps its own pointer to it.
template <class I>
class TRuntimeDeSerializer : public virtual IDeSerialize {
public:
    explicit TRuntimeDeSerializer(I** target = nullptr, Core::TIArgCommand<I*>* postCreate = nullptr)
        : m_target(target), m_postCreate(postCreate)
    {
    }

    I** GetTarget() const { return m_target; }
    void SetTarget(I** target) { m_target = target; }

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        if (m_target == nullptr) {
            return false;
        }
        bool isNull = false;
        const bool hasIsNull = stream.ReadBool("isNull", &isNull);
        if (hasIsNull && isNull) {
            *m_target = nullptr;
            return true;
        }
        if (!hasIsNull && !stream.IsIncremental()) {
            return false;
        }
        char* type = nullptr;
        const bool hasType = stream.ReadString("type", &type) && type != nullptr;
        const std::unique_ptr<char[]> ownedType(type);
        I* current = *m_target;
        if (!hasType) {
            // An incremental update of the object held.
            return stream.IsIncremental() && current != nullptr && ReadContent(stream, *current, current->GetTypeGUID());
        }
        if (current != nullptr && current->GetTypeGUID() != nullptr && std::strcmp(current->GetTypeGUID(), type) == 0) {
            return ReadContent(stream, *current, type);
        }
        // Held while it is read: a thread that ends inside the read (a hosted plug-in's doing)
        // leaves nothing behind.
        std::unique_ptr<I> created(static_cast<I*>(Runtime::CreateObject(type, Runtime::TInterfaceGUID<I>::Value)));
        if (created != nullptr) {
            if (m_postCreate != nullptr) {
                m_postCreate->Execute(created.get());
            }
            if (!ReadContent(stream, *created, type)) {
                created.reset();
            }
        }
        *m_target = created.release();
        return *m_target != nullptr;
    }

private:
    // The content entry named after the class GUID, or the plain "content" of older data.
    static bool ReadContent(const IReadDataStream& stream, I& object, const char* classGUID)
    {
        IDeSerialize& reader = object;
        return stream.ReadObject(GetTypedContentName(classGUID).c_str(), reader) || stream.ReadObject("content", reader);
    }

    I** m_target;
    Core::TIArgCommand<I*>* m_postCreate;
};

} // namespace Zorvik::Serialization
