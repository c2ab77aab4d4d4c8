/*
 * Writes a source parameter's value into a target through a curve, normalising and reversal.
 * Update does the work and keeps the last source value, which gives the start of a diff step and
 * shows a modification-only link whether anything changed. The mapping setters call Update
 * directly, while a change of the target's info takes the base's value event path. The target
 * hooks move the info listener from one target to the next.
 */
#include "Zorvik/DataModel/Objects/CCaptureParamLink.h"

#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/DataModel/Objects/ParamLinkMapping.h"
#include "Zorvik/DataModel/Objects/ResponseCurveFunctions.h"
#include "Zorvik/Math/TFunction.h"

namespace Zorvik::DataModel::Objects {

// The identity is a shared instance and so is not owned; it gives MapValue a curve from the start.
CCaptureParamLink::CCaptureParamLink(IConstCaptureParam* source, ICaptureParam* target)
    : m_curve(Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance(), 0),
      m_targetInfoListener(this, &CCaptureParamLink::OnTargetInfoChanged)
{
    // Attached here, not by the base, so that the target's description is listened to.
    SetCaptureObject(source);
    // Virtual hooks called from a base constructor would not reach this class.
    SetTarget(target);
}

CCaptureParamLink::~CCaptureParamLink()
{
    // Done here because the target hooks still reach this class and the listener still exists.
    Disconnect();
}

void CCaptureParamLink::SetMode(bool diff)
{
    if (m_diffMode == diff)
        return;
    m_diffMode = diff;
    // Entering diff mode needs no write: the target stays until the source next moves.
    if (!diff)
        UpdateUnlessModifyOnly();
}

void CCaptureParamLink::SetNormalized(bool normalized)
{
    if (m_normalized == normalized)
        return;
    m_normalized = normalized;
    UpdateUnlessModifyOnly();
}

void CCaptureParamLink::SetResponseCurve(int curve)
{
    Math::IFunction* forward = nullptr;
    Math::IFunction* inverse = nullptr;
    GetResponseCurveFunctions(static_cast<unsigned int>(curve), forward, inverse);
    SetCurve(forward, 0);
}

void CCaptureParamLink::SetCurve(const Math::IFunction* curve, int owned)
{
    // A null curve leaves the current one in place, so MapValue can dereference m_curve without a
    // check.
    if (curve == nullptr)
        return;
    m_curve.Set(curve, owned);
    UpdateUnlessModifyOnly();
}

void CCaptureParamLink::SetReversed(bool reversed)
{
    if (m_reversed == reversed)
        return;
    m_reversed = reversed;
    UpdateUnlessModifyOnly();
    // Notified after the target is written, so listeners find it already mapped the new way.
    m_reversedChanged.Notify();
}

double CCaptureParamLink::MapValue(double x) const
{
    const IConstCaptureParam* source = GetCaptureObject();
    const ICaptureParam* target = GetTarget();
    if (source == nullptr || target == nullptr)
        return x;
    return MapParamValue(x, source->GetInfo(), target->GetInfo(), *m_curve.Get(), m_normalized, m_reversed);
}

void CCaptureParamLink::Update()
{
    IConstCaptureParam* source = GetCaptureObject();
    if (source == nullptr)
        return;
    const double value = source->GetValue();
    ICaptureParam* target = GetTarget();
    // Only a modification-only link skips an unchanged source value. Others must write it, since a
    // setter may have changed the mapping while the source stood still.
    if (target != nullptr && !(IsTriggerOnModificationOnly() && value == m_lastSourceValue)) {
        if (m_diffMode) {
            // With a curve that doubles, a source going from 3 to 5 moves a target at 1 to 1 + 10
            // - 6 = 5. An unchanged source gives a change of zero, so in diff mode a new curve
            // counts only from the next change on.
            const double moved = target->GetValue() + MapValue(value) - MapValue(m_lastSourceValue);
            target->SetValue(LimitToParamRange(moved, target->GetInfo()));
        } else {
            target->SetValue(MapValue(value));
        }
    }
    // Stored even without a target, so a diff-mode target set later does not receive the changes
    // made before.
    m_lastSourceValue = value;
}

void CCaptureParamLink::OnEnable()
{
    // A diff-mode link starts from where the source is, so enabling moves nothing.
    if (GetCaptureObject() != nullptr)
        m_lastSourceValue = GetCaptureObject()->GetValue();
}

void CCaptureParamLink::OnTargetChanging()
{
    // Has to run while GetTarget still returns the old target, or the listener would stay on it.
    if (GetTarget() != nullptr)
        GetTarget()->GetInfo().GetChangedEvent()->RemoveListener(&m_targetInfoListener);
}

void CCaptureParamLink::OnTargetChanged()
{
    if (GetTarget() != nullptr)
        GetTarget()->GetInfo().GetChangedEvent()->AddListener(&m_targetInfoListener);
}

void CCaptureParamLink::UpdateUnlessModifyOnly()
{
    // A modification-only link takes a new setting into account at the source's next change.
    if (!IsTriggerOnModificationOnly())
        Update();
}

void CCaptureParamLink::OnTargetInfoChanged()
{
    if (!IsTriggerOnModificationOnly())
        OnValueChanged();
}

} // namespace Zorvik::DataModel::Objects
