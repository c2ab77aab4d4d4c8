/*
 * Copies a constant and passes its number to and from a stream through the ConstantValue helpers,
 * whose result is returned unchanged.
 */
#include "Zorvik/Math/CConstant.h"

#include "Zorvik/Math/ConstantValue.h"

namespace Zorvik::Math {

IConstant* CConstant::Clone() const
{
    return new CConstant(*this);
}

bool CConstant::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return ConstantValue::Write(stream, m_Value);
}

bool CConstant::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    return ConstantValue::Read(stream, m_Value);
}

} // namespace Zorvik::Math
