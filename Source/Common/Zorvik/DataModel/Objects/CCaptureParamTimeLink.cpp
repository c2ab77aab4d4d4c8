#include "Zorvik/DataModel/Objects/CCaptureParamTimeLink.h"

namespace Zorvik::DataModel::Objects {

bool CCaptureParamTimeLink::PrepareAnimation()
{
    if (GetTarget() == nullptr || GetCaptureObject() == nullptr)
        return false;
    m_startValue = GetTarget()->GetValue();
    m_endValue = GetCaptureObject()->GetValue();
    return m_startValue != m_endValue;
}

bool CCaptureParamTimeLink::StepAnimation(double progress)
{
    ICaptureParam* target = GetTarget();
    if (target == nullptr)
        return true;
    if (target->GetValue() == m_endValue)
        return false;
    // The last step writes the end value itself: start + (end - start) can miss it by a rounding.
    target->SetValue(progress >= 1.0 ? m_endValue : m_startValue + (m_endValue - m_startValue) * progress);
    return target->GetValue() != m_endValue;
}

} // namespace Zorvik::DataModel::Objects
