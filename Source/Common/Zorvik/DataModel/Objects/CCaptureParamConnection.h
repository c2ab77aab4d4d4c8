#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IEnable.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/IDisconnectAndPause.h"
#include "Zorvik/DataModel/IReverse.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"

namespace Zorvik::Math {
class IFunction;
}

namespace Zorvik::DataModel::Objects {

// Keeps two parameters in step both ways. A change of A is mapped into B through the
// response curve (see MapParamValue) and a change of B back into A through the curve's
// inverse, so a round trip gives A back. Constrained, a value the other side did not accept
// is written back through the mapping. In diff mode each side moves by the mapped change of
// the other. Gestures pass both ways, also while paused. A new connection is disabled.
class CCaptureParamConnection : public virtual Core::IEnable, public virtual IReverse, public virtual IDisconnectAndPause {
public:
    CCaptureParamConnection(ICaptureParam* paramB = nullptr, ICaptureParam* paramA = nullptr);
    CCaptureParamConnection(const CCaptureParamConnection&) = delete;
    CCaptureParamConnection& operator=(const CCaptureParamConnection&) = delete;
    ~CCaptureParamConnection() override;

    // Each attachment re-synchronises an enabled connection: B is brought in line with A.
    void SetParamA(ICaptureParam* param);
    void SetParamB(ICaptureParam* param);
    ICaptureParam* GetParamA() const { return m_paramA; }
    ICaptureParam* GetParamB() const { return m_paramB; }

    void SetMode(bool diff);
    bool IsDiffMode() const { return m_diffMode; }
    void SetNormalized(bool normalized);
    bool IsNormalized() const { return m_normalized; }
    void SetConstrained(bool constrained) { m_constrained = constrained; }
    bool IsConstrained() const { return m_constrained; }
    void SetResponseCurve(int curve);

    void SetReversed(bool reversed) override;
    bool IsReversed() const override { return m_reversed; }
    Core::IEventProvider* GetReversedChangedEvent() override { return &m_reversedChanged; }

    void Enable(bool enable) override;
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider* GetEnableChangedEvent() override { return &m_enableChanged; }

    void Pause(bool pause) override;
    bool IsPaused() const { return m_paused; }
    void Disconnect() override;

protected:
    virtual void OnABeginCapture();
    virtual void OnAValueChanged();
    virtual void OnAEndCapture();
    virtual void OnBBeginCapture();
    virtual void OnBValueChanged();
    virtual void OnBEndCapture();

private:
    using CListener = Core::TCommand<CCaptureParamConnection, void>;

    void Attach();
    void Detach();
    void Transfer(bool fromA, double last);
    double Map(bool fromA, double value) const;

    ICaptureParam* m_paramA = nullptr;
    ICaptureParam* m_paramB = nullptr;
    CListener m_aValueChanged;
    CListener m_aBeginCapture;
    CListener m_aEndCapture;
    CListener m_bValueChanged;
    CListener m_bBeginCapture;
    CListener m_bEndCapture;
    // The objects the listeners are attached to, null when detached.
    ICaptureParam* m_attachedA = nullptr;
    ICaptureParam* m_attachedB = nullptr;
    bool m_enabled = false;
    const Math::IFunction* m_curve = nullptr;
    const Math::IFunction* m_inverseCurve = nullptr;
    bool m_reversed = false;
    Core::CEventProvider m_reversedChanged;
    bool m_normalized = false;
    bool m_constrained = false;
    int m_depth = 0;
    bool m_diffMode = false;
    double m_lastValueA = 0.0;
    double m_lastValueB = 0.0;
    Core::CEventProvider m_enableChanged;
    bool m_paused = false;
    bool m_captureForwardedToB = false;
    bool m_captureForwardedToA = false;
};

} // namespace Zorvik::DataModel::Objects
