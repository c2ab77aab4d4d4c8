/*
 * Builds a proxy around a given function or the shared Average, and keeps the function in a stream
 * as the object "value".
 */
#include "Zorvik/Math/CBinaryFunctionProxy.h"

#include "Zorvik/Math/TBinaryFunction.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TOwnershipWithCloneTypeDeSerializer.h"

namespace Zorvik::Math {

// A null function also forces owned to 0, whatever the caller passed, since the shared Average
// must not be deleted.
CBinaryFunctionProxy::CBinaryFunctionProxy(const IBinaryFunction* function, int owned)
    : m_Value(function != nullptr ? function : TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(),
              function != nullptr ? owned : 0)
{
}

bool CBinaryFunctionProxy::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteObject("value", Serialization::CTypeSerializer(m_Value.Get()));
}

bool CBinaryFunctionProxy::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    Serialization::TOwnershipWithCloneTypeDeSerializer<IBinaryFunction> value(m_Value);
    if (stream.ReadObject("value", value))
        return true;
    // Without a "value", a full read falls back to Average and reports failure; an incremental
    // read skips the fallback and reports success.
    if (!stream.IsIncremental())
        m_Value.Set(TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), 0);
    return stream.IsIncremental();
}

} // namespace Zorvik::Math
