/*
 * Drives target parameters from several sources. Update tests the trigger range, then ComputeValue
 * gathers the source values, mixes them, shapes the mix with the curve and applies the reversal,
 * and Update fits the result to each target. When no source is named as changed, the trigger test
 * applies to the targets instead.
 */
#include "Zorvik/DataModel/Objects/CMultipleCaptureParamLink.h"

#include "Zorvik/Containers/TStdConstIterator.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/DataModel/Objects/ResponseCurveFunctions.h"
#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/IFunction.h"

#include <list>

namespace Zorvik::DataModel::Objects {

namespace {

using Math::FunctionsLibrary::Denormalize;
using Math::FunctionsLibrary::Normalize;
using CParamLinkItem = CMultipleCaptureParamLink::CItem;

// Shows a source item as its value.
struct CItemToValue {
    // Refers to the live source, so the mux function reads its value in place.
    static const Core::TIConstValue<double>& Convert(const CParamLinkItem& item) { return *item.GetSource(); }
};

double NormalizedIn(const IConstCaptureParam& object)
{
    const IConstParamInfo& info = object.GetInfo();
    return Normalize(object.GetValue(), info.GetMin(), info.GetMax());
}

} // namespace

CMultipleCaptureParamLink::CMultipleCaptureParamLink()
{
    Math::IFunction* inverse = nullptr;
    Math::IFunction* forward = nullptr;
    GetResponseCurveFunctions(6, forward, inverse);
    // Set with owned 0, so the link does not destroy the function; the inverse is not used.
    m_curve.Set(forward, 0);
}

void CMultipleCaptureParamLink::SetMuxFunction(MuxFunction mux)
{
    m_muxFunction = mux;
    Reevaluate();
}

void CMultipleCaptureParamLink::SetNormalized(bool normalized)
{
    if (m_normalized == normalized)
        return;
    m_normalized = normalized;
    Reevaluate();
}

void CMultipleCaptureParamLink::SetResponseCurve(int curve)
{
    Math::IFunction* forward = nullptr;
    Math::IFunction* inverse = nullptr;
    GetResponseCurveFunctions(static_cast<unsigned int>(curve), forward, inverse);
    m_curve.Set(forward, 0);
    Reevaluate();
}

void CMultipleCaptureParamLink::SetCurve(const Math::IFunction* curve, int owned)
{
    // Null is ignored, so the curve in place stays and ComputeValue can call it without a check.
    if (curve == nullptr)
        return;
    m_curve.Set(curve, owned);
    if (!IsTriggerOnModificationOnly())
        RunGuardedUpdate(nullptr);
}

void CMultipleCaptureParamLink::SetReversed(bool reversed)
{
    if (m_reversed == reversed)
        return;
    m_reversed = reversed;
    Reevaluate();
    m_reversedChanged.Notify();
}

bool CMultipleCaptureParamLink::IsInTriggerRange(const IConstCaptureParam* object) const
{
    if (object == nullptr)
        return true;
    const double value = m_normalized ? NormalizedIn(*object) : object->GetValue();
    if (m_useTriggerMin && value < m_triggerMin)
        return false;
    return !(m_useTriggerMax && value > m_triggerMax);
}

double CMultipleCaptureParamLink::ComputeValue() const
{
    double mixed = 0.0;
    if (m_normalized) {
        // The mux function iterates over value objects, so the normalized numbers are wrapped in a
        // list of their own.
        std::list<Core::TValue<double>> normalized;
        for (const CItem& item : GetSources())
            normalized.emplace_back(NormalizedIn(*item.GetSource()));
        Containers::TStdConstIterator<Core::TIConstValue<double>, std::list<Core::TValue<double>>> values(normalized);
        mixed = m_muxFunction(values);
    } else {
        Containers::TStdConstIterator<Core::TIConstValue<double>, std::list<CItem>, CItemToValue> values(GetSources());
        mixed = m_muxFunction(values);
    }
    double shaped = m_curve.Get()->Evaluate(mixed);
    // Clamping comes before the reversal to keep both in 0 to 1: a shaped 1.3 becomes 1, and
    // reversed 0.
    if (m_normalized)
        shaped = shaped < 0.0 ? 0.0 : (shaped > 1.0 ? 1.0 : shaped);
    return m_reversed ? 1.0 - shaped : shaped;
}

void CMultipleCaptureParamLink::Update(IConstCaptureParam* changed)
{
    if (changed != nullptr && !IsInTriggerRange(changed))
        return;
    // ComputeValue calls the mux function unchecked, so a null one has to stop here.
    if (GetSources().empty() || m_muxFunction == nullptr)
        return;
    const double value = ComputeValue();
    const bool triggerInUse = m_useTriggerMin || m_useTriggerMax;
    for (ICaptureParam* target : GetTargets()) {
        if (IsSameObject(target, changed))
            continue;
        // Without a changed source, a target already within the bounds keeps its value. The
        // triggerInUse test matters because IsInTriggerRange is true for everything when no bound
        // is on, which would skip every target.
        if (changed == nullptr && triggerInUse && IsInTriggerRange(target))
            continue;
        const IConstParamInfo& info = target->GetInfo();
        target->SetValue(m_normalized ? Denormalize(value, info.GetMin(), info.GetMax()) : value);
    }
}

} // namespace Zorvik::DataModel::Objects
