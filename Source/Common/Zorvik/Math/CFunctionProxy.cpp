/*
 * Keeps the proxy supplied with a function through construction and loading, because Evaluate
 * calls the held one without a null test.
 */
#include "Zorvik/Math/CFunctionProxy.h"

#include "Zorvik/Math/TFunction.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TOwnershipWithCloneTypeDeSerializer.h"

namespace Zorvik::Math {

// The owned flag is dropped along with a null function, since the shared Identity must not be
// deleted through the holder.
CFunctionProxy::CFunctionProxy(const IFunction* function, int owned)
    : m_Value(function != nullptr ? function : TFunction<&FunctionsLibrary::Identity>::GetInstance(),
              function != nullptr ? owned : 0)
{
}

bool CFunctionProxy::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteObject("value", Serialization::CTypeSerializer(m_Value.Get()));
}

bool CFunctionProxy::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    Serialization::TOwnershipWithCloneTypeDeSerializer<IFunction> value(m_Value);
    if (stream.ReadObject("value", value))
        return true;
    // An incremental stream may omit the entry: the held function stays and the load counts as
    // successful.
    if (!stream.IsIncremental())
        m_Value.Set(TFunction<&FunctionsLibrary::Identity>::GetInstance(), 0);
    return stream.IsIncremental();
}

} // namespace Zorvik::Math
