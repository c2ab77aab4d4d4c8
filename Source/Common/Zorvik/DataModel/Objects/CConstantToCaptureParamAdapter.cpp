/*
 * Wraps a constant as a parameter; a null one is replaced by a new constant 0, owned whatever the
 * owned argument says.
 */
#include "Zorvik/DataModel/Objects/CConstantToCaptureParamAdapter.h"

#include "Zorvik/Math/CConstant.h"

namespace Zorvik::DataModel::Objects {

CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(const Math::IConstant* constant, bool owned)
    : m_info(2, 0, 0, 0),
      m_constant(constant != nullptr ? constant : new Math::CConstant(0.0), constant == nullptr || owned ? 1 : 0)
{
}

CConstantToCaptureParamAdapter::~CConstantToCaptureParamAdapter() = default;

} // namespace Zorvik::DataModel::Objects
