/*
 * Copies curve descriptions: both Assign overloads end in CopyFrom, which passes on the axes and
 * the default.
 */
#include "Zorvik/DataModel/Objects/CCurveInfo.h"

namespace Zorvik::DataModel::Objects {

CCurveInfo::CCurveInfo(const char* name, const char* comment) : TFunctionInfo(name, comment)
{
}

void CCurveInfo::CopyFrom(const IConstCurveInfo& other)
{
    // The order must match m_axes, with x at 0 and y at 1.
    const IConstParamInfo* const axes[] = {&other.GetXInfo(), &other.GetYInfo()};
    CopyFunctionInfo(other, axes, other.GetDefaultValue());
}

CCurveInfo& CCurveInfo::Assign(const CCurveInfo& other)
{
    CopyFrom(static_cast<const IConstCurveInfo&>(other));
    return *this;
}

CCurveInfo& CCurveInfo::Assign(const IConstCurveInfo& other)
{
    CopyFrom(other);
    return *this;
}

} // namespace Zorvik::DataModel::Objects
