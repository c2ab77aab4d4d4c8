#pragma once

#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/TRuntimeDeSerializer.h"

namespace Zorvik::Serialization {

// Reads a type-tagged object into a holder. The holder ends up owning what was read; an
// object it only refers to (a shared instance) is never changed: a stored object of its class
// is read into a new one, and an incremental update without a type into a clone.
// A stored null fails the read and leaves the holder as it was, so the holder never goes null.
template <class I>
class TOwnershipWithCloneTypeDeSerializer : public virtual IDeSerialize {
public:
    using CHolder = Core::TOwnershipWithClone<const I>;

    explicit TOwnershipWithCloneTypeDeSerializer(CHolder& holder) : m_Holder(holder) {}

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();
        const I* held = m_Holder.Get();
        const I* start = m_Holder.IsOwned() ? held : nullptr;
        if (!m_Holder.IsOwned() && incremental && held != nullptr && !HasType(stream))
            start = held->Clone();

        // The start is owned here (held and owned, or a clone), so it may be written.
        I* read = const_cast<I*>(start);
        TRuntimeDeSerializer<I> reader(&read);
        const bool succeeded = reader.DeSerializeFrom(stream);
        if (start != held && start != read)
            delete start;
        // A stored null is the only success that leaves no object.
        if (succeeded && read != nullptr) {
            m_Holder.Set(read, 1);
            return true;
        }
        if (read != held)
            delete read;
        return incremental;
    }

private:
    static bool HasType(const IReadDataStream& stream)
    {
        char* type = nullptr;
        const bool found = stream.ReadString("type", &type);
        delete[] type;
        return found;
    }

    CHolder& m_Holder;
};

} // namespace Zorvik::Serialization
