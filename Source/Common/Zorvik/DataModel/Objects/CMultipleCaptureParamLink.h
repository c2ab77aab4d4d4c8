#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/DataModel/IReverse.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/Objects/MuxFunctions.h"
#include "Zorvik/DataModel/TMultipleCaptureObjectLink.h"

namespace Zorvik::Math {
class IFunction;
}

namespace Zorvik::DataModel::Objects {

// Combines its source parameters with a mux function (the largest value at first), shapes
// the result with a curve and writes it into every target other than the source that
// changed. Normalized, each source counts in 0..1 of its own range and the result is spread
// over each target's range. A trigger range limits which source values (and, when every
// target is written, which targets) make the link write.
class CMultipleCaptureParamLink : public TMultipleCaptureObjectLink<IConstCaptureParam, ICaptureParam>,
                                  public virtual IReverse {
public:
    CMultipleCaptureParamLink();

    void SetMuxFunction(MuxFunction mux);
    void SetNormalized(bool normalized);
    bool IsNormalized() const { return m_normalized; }
    // The forward function of a response curve number.
    void SetResponseCurve(int curve);
    // owned 1: the link destroys the function when it is replaced or the link dies.
    void SetCurve(const Math::IFunction* curve, int owned);

    void SetReversed(bool reversed) override;
    bool IsReversed() const override { return m_reversed; }
    Core::IEventProvider* GetReversedChangedEvent() override { return &m_reversedChanged; }

    void SetUseTriggerMin(bool use) { m_useTriggerMin = use; }
    void SetTriggerMin(double value) { m_triggerMin = value; }
    void SetUseTriggerMax(bool use) { m_useTriggerMax = use; }
    void SetTriggerMax(double value) { m_triggerMax = value; }

    // The object's value (in 0..1 of its range when normalized) lies within the trigger
    // bounds in use, both inclusive; true for null.
    bool IsInTriggerRange(const IConstCaptureParam* object) const;
    // The combined, shaped value before it is spread over a target's range.
    double ComputeValue() const;

protected:
    void Update(IConstCaptureParam* changed) override;

private:
    Core::TOwnership<const Math::IFunction> m_curve;
    bool m_reversed = false;
    MuxFunction m_muxFunction = &MuxMax;
    Core::CEventProvider m_reversedChanged;
    bool m_normalized = false;
    double m_triggerMin = 0.0;
    double m_triggerMax = 0.0;
    bool m_useTriggerMin = false;
    bool m_useTriggerMax = false;
};

} // namespace Zorvik::DataModel::Objects
