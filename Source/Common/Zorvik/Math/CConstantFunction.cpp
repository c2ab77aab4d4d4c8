/*
 * Copies the function and passes its number to and from a stream through the ConstantValue
 * helpers, returning their result unchanged.
 */
#include "Zorvik/Math/CConstantFunction.h"

#include "Zorvik/Math/ConstantValue.h"

namespace Zorvik::Math {

IFunction* CConstantFunction::Clone() const
{
    return new CConstantFunction(*this);
}

bool CConstantFunction::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return ConstantValue::Write(stream, m_Value);
}

bool CConstantFunction::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    return ConstantValue::Read(stream, m_Value);
}

} // namespace Zorvik::Math
