#pragma once

#include "Zorvik/Math/IBinaryFunction.h"
#include "Zorvik/Math/TBinaryFunction.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TRuntimeDeSerializer.h"

namespace Zorvik::Math {

// Joins two functions of interface I with a two-argument function: combine(func1, func2).
// The three members are never null; the owned flag (1: owned) covers all three.
template <class I>
class TNFunctionsCombination : public virtual I {
public:
    ~TNFunctionsCombination() override
    {
        if (m_Owned == 1) {
            delete m_Func1;
            delete m_Func2;
            delete m_CombineFunction;
        }
    }

    // A new default member that the caller owns.
    virtual I* CreateDefaultFunction() const = 0;

    const I* GetFunc1() const { return m_Func1; }
    const I* GetFunc2() const { return m_Func2; }
    const IBinaryFunction* GetCombineFunction() const { return m_CombineFunction; }
    int GetOwned() const { return m_Owned; }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        const bool first = stream.WriteObject("func1", Serialization::CTypeSerializer(m_Func1));
        const bool second = stream.WriteObject("func2", Serialization::CTypeSerializer(m_Func2));
        const bool combine = stream.WriteObject("combineFunction", Serialization::CTypeSerializer(m_CombineFunction));
        return first && second && combine;
    }

    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();
        // Members we do not own (shared defaults) are never changed: an update works on clones.
        if (m_Owned != 1 && incremental) {
            m_Func1 = m_Func1->Clone();
            m_Func2 = m_Func2->Clone();
            m_CombineFunction = m_CombineFunction->Clone();
            m_Owned = 1;
        }
        const I* func1 = m_Owned == 1 ? m_Func1 : nullptr;
        const I* func2 = m_Owned == 1 ? m_Func2 : nullptr;
        const IBinaryFunction* combine = m_Owned == 1 ? m_CombineFunction : nullptr;

        const auto createDefault = [this] { return CreateDefaultFunction(); };
        const bool read1 = ReadMember(stream, "func1", func1, createDefault);
        const bool read2 = ReadMember(stream, "func2", func2, createDefault);
        const bool read3 = ReadMember(stream, "combineFunction", combine, &DefaultCombineFunction);

        Replace(m_Func1, func1);
        Replace(m_Func2, func2);
        Replace(m_CombineFunction, combine);
        m_Owned = 1;
        return (read1 && read2 && read3) || incremental;
    }

protected:
    TNFunctionsCombination(const I* func1, const I* func2, const IBinaryFunction* combineFunction, int owned)
        : m_Func1(func1), m_Func2(func2), m_CombineFunction(combineFunction), m_Owned(owned)
    {
    }

    // A copy owns clones of the other's members.
    TNFunctionsCombination(const TNFunctionsCombination& other)
        : m_Func1(other.m_Func1->Clone()),
          m_Func2(other.m_Func2->Clone()),
          m_CombineFunction(other.m_CombineFunction->Clone()),
          m_Owned(1)
    {
    }

    TNFunctionsCombination& operator=(const TNFunctionsCombination&) = delete;

    static IBinaryFunction* DefaultCombineFunction()
    {
        return TBinaryFunction<&FunctionsLibrary::Average>::GetInstance()->Clone();
    }

    const I* m_Func1;
    const I* m_Func2;
    const IBinaryFunction* m_CombineFunction;
    int m_Owned;

private:
    // Reads one member into member. A member that cannot be read from a complete stream, and a
    // member stored as null (members are never null), becomes a fresh default.
    template <class M, class FDefault>
    static bool ReadMember(const Serialization::IReadDataStream& stream, const char* name, const M*& member,
                           FDefault createDefault)
    {
        // Members are only read in place when the combination owns them, so they may be written.
        M* target = const_cast<M*>(member);
        Serialization::TRuntimeDeSerializer<M> reader(&target);
        const bool read = stream.ReadObject(name, reader);
        member = target;
        // Only a stored null reads successfully into an empty pointer.
        if ((read && target == nullptr) || (!read && !stream.IsIncremental()))
            member = createDefault();
        return read;
    }

    // Puts what was read in place of a member; an owned member that leaves is deleted.
    template <class M>
    void Replace(const M*& member, const M* read)
    {
        if (read == nullptr || read == member)
            return;
        if (m_Owned == 1)
            delete member;
        member = read;
    }
};

} // namespace Zorvik::Math
