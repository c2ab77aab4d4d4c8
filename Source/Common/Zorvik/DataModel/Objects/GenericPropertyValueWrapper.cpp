/*
 * Stores a function behind a counted holder, shares it between copies and moves it through
 * streams. Construction clones the caller's function, while SetFunction takes ownership of the one
 * it is given. Reading from a stream prepares the new function apart from the held one and
 * installs it through SetFunction, so copies that share the old holder keep the old function.
 */
#include "Zorvik/DataModel/Objects/GenericPropertyValueWrapper.h"

#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/CTypeDeSerializerTester.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TRuntimeDeSerializer.h"

namespace Zorvik::DataModel::Objects {

template <class F>
GenericPropertyValueWrapper<F>::GenericPropertyValueWrapper(const F* function)
    : m_function(function != nullptr ? new Holder(function->Clone()) : nullptr)
{
}

template <class F>
GenericPropertyValueWrapper<F>::GenericPropertyValueWrapper(const GenericPropertyValueWrapper& other)
    : m_function(other.m_function)
{
    if (m_function != nullptr)
        m_function->AddRef();
}

template <class F>
GenericPropertyValueWrapper<F>::~GenericPropertyValueWrapper()
{
    if (m_function != nullptr)
        m_function->Release();
}

template <class F>
void GenericPropertyValueWrapper<F>::SetFunction(F* function)
{
    // The old holder is released only after the member points to the new one, so the member does
    // not refer to a holder already let go.
    Holder* previous = m_function;
    m_function = function != nullptr ? new Holder(function) : nullptr;
    if (previous != nullptr)
        previous->Release();
}

template <class F>
const void* GenericPropertyValueWrapper<F>::GetInterface(const char* interfaceGUID) const
{
    if (interfaceGUID == nullptr)
        return nullptr;
    // The pointer travels as void, so the receiver must cast it back to exactly this class and not
    // to a base.
    if (CoreUtilities::StrEqual(interfaceGUID, ClassGUID))
        return this;
    if (CoreUtilities::StrEqual(interfaceGUID, F::InterfaceGUID))
        return GetFunction();
    return nullptr;
}

template <class F>
void* GenericPropertyValueWrapper<F>::GetInterface(const char* interfaceGUID)
{
    // The cast to const selects the other overload; without it this method would call itself
    // without end.
    return const_cast<void*>(static_cast<const GenericPropertyValueWrapper*>(this)->GetInterface(interfaceGUID));
}

template <class F>
bool GenericPropertyValueWrapper<F>::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    const Serialization::CTypeSerializer serializer(GetFunction());
    return stream.WriteObject("object", serializer);
}

template <class F>
bool GenericPropertyValueWrapper<F>::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    // The entry is read twice: the probe first learns whether it is there, incremental and typed,
    // which decides what the real read starts from.
    Serialization::CTypeDeSerializerTester probe;
    stream.ReadObject("object", probe);
    // An incremental stream without the entry carries no change: the function held stays.
    if (stream.IsIncremental() && !probe.WasRead())
        return false;
    // An untyped incremental entry names no class to create, so it needs an existing object to act
    // on. A clone serves, because the held function may be shared.
    F* working = nullptr;
    if (probe.IsIncremental() && !probe.HasType() && GetFunction() != nullptr)
        working = GetFunction()->Clone();
    F* target = working;
    Serialization::TRuntimeDeSerializer<F> reader(&target);
    const bool read = stream.ReadObject("object", reader);
    // After a failed read a full stream gives null, while an incremental one still installs
    // whatever target points to.
    F* result = read || stream.IsIncremental() ? target : nullptr;
    // A clone that did not become the result is not taken over by SetFunction and has to be freed
    // here.
    if (working != nullptr && working != result)
        delete working;
    SetFunction(result);
    return read;
}

template <class F>
IDynamicPropertyValue* GenericPropertyValueWrapper<F>::Clone() const
{
    return new GenericPropertyValueWrapper(*this);
}

template <class F>
bool GenericPropertyValueWrapper<F>::IsSameType(const IDynamicPropertyValue& other) const
{
    // The way down goes through GetInterface because static_cast cannot convert from a virtual
    // base to a derived class.
    const auto* value = static_cast<const GenericPropertyValueWrapper*>(other.GetInterface(ClassGUID));
    // Holders are compared, not functions: two values built from the same function each hold their
    // own clone and so differ.
    return value != nullptr && value->m_function == m_function;
}

// The member bodies are visible only in this source, so another function type needs its own line
// here, besides a GUID specialization and an extern declaration in the header.
template class GenericPropertyValueWrapper<Math::IFunction>;
template class GenericPropertyValueWrapper<Math::IBinaryFunction>;

} // namespace Zorvik::DataModel::Objects

// An explicit instantiation must stand in a namespace enclosing its template;
// Zorvik::DataModel::Objects does not enclose Zorvik::Runtime, hence the global scope and full
// names.
template struct Zorvik::Runtime::TStaticFactory<
    Zorvik::DataModel::Objects::GenericPropertyValueWrapper<Zorvik::Math::IFunction>,
    Zorvik::DataModel::Objects::IDynamicPropertyValue>;
template struct Zorvik::Runtime::TStaticFactory<
    Zorvik::DataModel::Objects::GenericPropertyValueWrapper<Zorvik::Math::IBinaryFunction>,
    Zorvik::DataModel::Objects::IDynamicPropertyValue>;
