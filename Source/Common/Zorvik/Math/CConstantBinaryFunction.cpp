/*
 * Copies the function and passes its number to and from a stream through the same ConstantValue
 * helpers that CConstant uses.
 */
#include "Zorvik/Math/CConstantBinaryFunction.h"

#include "Zorvik/Math/ConstantValue.h"

namespace Zorvik::Math {

IBinaryFunction* CConstantBinaryFunction::Clone() const
{
    return new CConstantBinaryFunction(*this);
}

bool CConstantBinaryFunction::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return ConstantValue::Write(stream, m_Value);
}

bool CConstantBinaryFunction::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    return ConstantValue::Read(stream, m_Value);
}

} // namespace Zorvik::Math
