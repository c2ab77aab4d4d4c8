/*
 * Keeps a composition's function and constant in a stream as "function" and "constFunction", and
 * supplies Identity and 0 as defaults. Reading goes into the holders that GetValue uses. After a
 * full read, a part that could not be read has its default, even though the call returns false.
 */
#include "Zorvik/Math/CConstantComposition.h"

#include "Zorvik/Math/CConstant.h"
#include "Zorvik/Math/TFunction.h"
#include "Zorvik/Serialization/CTypeSerializer.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TOwnershipWithCloneTypeDeSerializer.h"

namespace Zorvik::Math {

// Both parts are objects of this composition's own, hence owned 1.
CConstantComposition::CConstantComposition()
    : m_Function(TFunction<&FunctionsLibrary::Identity>::GetInstance()->Clone(), 1),
      m_ConstFunction(new CConstant(0.0), 1)
{
}

bool CConstantComposition::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    // Each result is kept first, so both entries are attempted even if the first fails.
    const bool function = stream.WriteObject("function", Serialization::CTypeSerializer(m_Function.Get()));
    const bool constFunction =
        stream.WriteObject("constFunction", Serialization::CTypeSerializer(m_ConstFunction.Get()));
    return function && constFunction;
}

bool CConstantComposition::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    Serialization::TOwnershipWithCloneTypeDeSerializer<IFunction> function(m_Function);
    const bool functionRead = stream.ReadObject("function", function);
    // This fallback is the shared Identity with owned 0, not a clone as in the constructor.
    if (!functionRead && !stream.IsIncremental())
        m_Function.Set(TFunction<&FunctionsLibrary::Identity>::GetInstance(), 0);

    Serialization::TOwnershipWithCloneTypeDeSerializer<IConstant> constFunction(m_ConstFunction);
    const bool constFunctionRead = stream.ReadObject("constFunction", constFunction);
    // The new constant has no other owner, so the flag must be 1; with 0 the holder would not
    // delete it.
    if (!constFunctionRead && !stream.IsIncremental())
        m_ConstFunction.Set(new CConstant(0.0), 1);

    // Unlike the other compositions, a missing entry fails even an incremental read.
    return functionRead && constFunctionRead;
}

} // namespace Zorvik::Math
