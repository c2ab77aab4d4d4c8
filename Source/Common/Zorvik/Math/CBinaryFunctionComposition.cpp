/*
 * Keeps a composition's two parts in a stream as the objects "function" and "binaryFunction", and
 * supplies the shared Identity and Average as defaults. Reading goes into the same holders that
 * evaluation uses. A part that a full read can't get is set back to its default, while an
 * incremental read skips that reset.
 */
#include "Zorvik/Math/CBinaryFunctionComposition.h"

#include "Zorvik/Math/TBinaryFunction.h"
#include "Zorvik/Math/TFunction.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TOwnershipWithCloneTypeDeSerializer.h"

namespace Zorvik::Math {

CBinaryFunctionComposition::CBinaryFunctionComposition()
    : m_Function(TFunction<&FunctionsLibrary::Identity>::GetInstance(), 0),
      m_BinaryFunction(TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), 0)
{
}

bool CBinaryFunctionComposition::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // Both writes run before their results are joined, so a failed "function" doesn't keep
    // "binaryFunction" from being written.
    const bool function = stream.WriteObject("function", Serialization::CTypeSerializer(m_Function.Get()));
    const bool binaryFunction =
        stream.WriteObject("binaryFunction", Serialization::CTypeSerializer(m_BinaryFunction.Get()));
    return function && binaryFunction;
}

bool CBinaryFunctionComposition::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    Serialization::TOwnershipWithCloneTypeDeSerializer<IFunction> function(m_Function);
    const bool functionRead = stream.ReadObject("function", function);
    // The shared instance goes in with owned 0, because the holder must not delete it.
    if (!functionRead && !stream.IsIncremental())
        m_Function.Set(TFunction<&FunctionsLibrary::Identity>::GetInstance(), 0);

    Serialization::TOwnershipWithCloneTypeDeSerializer<IBinaryFunction> binaryFunction(m_BinaryFunction);
    const bool binaryFunctionRead = stream.ReadObject("binaryFunction", binaryFunction);
    if (!binaryFunctionRead && !stream.IsIncremental())
        m_BinaryFunction.Set(TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), 0);

    // A full read that gets "function" but not "binaryFunction" returns false, though the
    // composition then holds Average and can still be evaluated.
    return (functionRead && binaryFunctionRead) || stream.IsIncremental();
}

} // namespace Zorvik::Math
