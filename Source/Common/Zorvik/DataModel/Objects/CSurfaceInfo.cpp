/*
 * Builds and copies surface descriptions by handing the shared function base a list of the
 * source's x, y and z axes together with its default function.
 */
#include "Zorvik/DataModel/Objects/CSurfaceInfo.h"

namespace Zorvik::DataModel::Objects {

namespace {

using AxisList = const IConstParamInfo* const[3];

} // namespace

CSurfaceInfo::CSurfaceInfo(const char* name, const char* comment) : TFunctionInfo(name, comment)
{
}

CSurfaceInfo::CSurfaceInfo(const IConstSurfaceInfo& other)
    : TFunctionInfo(other, AxisList{&other.GetXInfo(), &other.GetYInfo(), &other.GetZInfo()}, other.GetDefaultValue())
{
}

void CSurfaceInfo::CopyFrom(const IConstSurfaceInfo& other)
{
    // The order must match the m_axes indexes that the getters use: x is 0, y is 1, z is 2. The
    // list only borrows pointers to the other's axes for the call.
    const AxisList axes = {&other.GetXInfo(), &other.GetYInfo(), &other.GetZInfo()};
    CopyFunctionInfo(other, axes, other.GetDefaultValue());
}

CSurfaceInfo& CSurfaceInfo::Assign(const CSurfaceInfo& other)
{
    CopyFrom(static_cast<const IConstSurfaceInfo&>(other));
    return *this;
}

CSurfaceInfo& CSurfaceInfo::Assign(const IConstSurfaceInfo& other)
{
    CopyFrom(other);
    return *this;
}

} // namespace Zorvik::DataModel::Objects
