#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/DataModel/IReverse.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TCaptureObjectLink.h"

namespace Zorvik::Math {
class IFunction;
}

namespace Zorvik::DataModel::Objects {

// A parameter link that maps the source's value into the target (see MapParamValue): through
// a curve (the identity at first), optionally normalized between the two ranges and
// reversed. In diff mode the target moves by the mapped change of the source instead, held
// within its range. A change of the target's description writes the target again.
// The setters write the target at once, whether or not the link is enabled or paused.
class CCaptureParamLink : public TCaptureObjectLink<IConstCaptureParam, ICaptureParam>, public virtual IReverse {
public:
    CCaptureParamLink(IConstCaptureParam* source = nullptr, ICaptureParam* target = nullptr);
    ~CCaptureParamLink() override;

    void SetMode(bool diff);
    bool IsDiffMode() const { return m_diffMode; }
    void SetNormalized(bool normalized);
    bool IsNormalized() const { return m_normalized; }
    // The forward function of a response curve number.
    void SetResponseCurve(int curve);
    // owned 1: the link destroys the function when it is replaced or the link dies.
    void SetCurve(const Math::IFunction* curve, int owned);
    const Math::IFunction* GetCurve() const { return m_curve.Get(); }

    void SetReversed(bool reversed) override;
    bool IsReversed() const override { return m_reversed; }
    Core::IEventProvider* GetReversedChangedEvent() override { return &m_reversedChanged; }

    // The value the target receives for a source value in normal mode; x itself without both ends.
    double MapValue(double x) const;

protected:
    void Update() override;
    void OnEnable() override;
    void OnTargetChanging() override;
    void OnTargetChanged() override;

private:
    void UpdateUnlessModifyOnly();
    void OnTargetInfoChanged();

    Core::TOwnership<const Math::IFunction> m_curve;
    bool m_reversed = false;
    Core::CEventProvider m_reversedChanged;
    bool m_normalized = false;
    bool m_diffMode = false;
    double m_lastSourceValue = 0.0;
    Core::TCommand<CCaptureParamLink, void> m_targetInfoListener;
};

} // namespace Zorvik::DataModel::Objects
