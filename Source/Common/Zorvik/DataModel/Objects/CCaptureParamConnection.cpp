/*
 * Couples two parameters through listeners on their value and gesture events. Each value event
 * ends in Transfer, which maps the sender's value, writes the other side and stores both values as
 * the start of the next diff step. That write can raise the other side's event and so call
 * Transfer again; m_depth bounds this echo. Enable attaches and detaches the listeners, and
 * replacing a parameter goes through it. The setters also call the handler for A directly to bring
 * B in line.
 */
#include "Zorvik/DataModel/Objects/CCaptureParamConnection.h"

#include "Zorvik/DataModel/Objects/ParamLinkMapping.h"
#include "Zorvik/DataModel/Objects/ResponseCurveFunctions.h"
#include "Zorvik/Math/IFunction.h"

namespace Zorvik::DataModel::Objects {

namespace {

// Nested transfers up to depth 16 may write in constrained mode; a call at depth 17 writes
// nothing.
constexpr int MaxEchoDepth = 16;

} // namespace

CCaptureParamConnection::CCaptureParamConnection(ICaptureParam* paramB, ICaptureParam* paramA)
    : m_paramA(paramA), m_paramB(paramB), m_aValueChanged(this, &CCaptureParamConnection::OnAValueChanged),
      m_aBeginCapture(this, &CCaptureParamConnection::OnABeginCapture),
      m_aEndCapture(this, &CCaptureParamConnection::OnAEndCapture),
      m_bValueChanged(this, &CCaptureParamConnection::OnBValueChanged),
      m_bBeginCapture(this, &CCaptureParamConnection::OnBBeginCapture),
      m_bEndCapture(this, &CCaptureParamConnection::OnBEndCapture)
{
    Math::IFunction* forward = nullptr;
    Math::IFunction* inverse = nullptr;
    // Map dereferences both curves without a check, so they are set before the connection can be
    // enabled.
    GetResponseCurveFunctions(6, forward, inverse);
    m_curve = forward;
    m_inverseCurve = inverse;
}

CCaptureParamConnection::~CCaptureParamConnection()
{
    // Detach is used instead of Enable(false), so a dying connection sends no enable notification.
    Detach();
}

void CCaptureParamConnection::SetParamA(ICaptureParam* param)
{
    const bool enabled = m_enabled;
    // Disabling first takes the listeners off the old parameter while m_paramA still points to it.
    // Listeners of an enabled connection therefore hear two enable changes per replacement.
    Enable(false);
    m_paramA = param;
    Enable(enabled);
}

void CCaptureParamConnection::SetParamB(ICaptureParam* param)
{
    const bool enabled = m_enabled;
    Enable(false);
    m_paramB = param;
    Enable(enabled);
}

void CCaptureParamConnection::SetMode(bool diff)
{
    if (m_diffMode == diff)
        return;
    m_diffMode = diff;
    // Entering diff mode writes nothing, because the stored last values already serve as its
    // start. Leaving it sets B from A again.
    if (!diff && m_enabled)
        OnAValueChanged();
}

void CCaptureParamConnection::SetNormalized(bool normalized)
{
    if (m_normalized == normalized)
        return;
    m_normalized = normalized;
    // A wins when the mapping changes: B is written from it. In diff mode A still equals its last
    // value, so the mapped change is zero.
    if (m_enabled)
        OnAValueChanged();
}

void CCaptureParamConnection::SetResponseCurve(int curve)
{
    Math::IFunction* forward = nullptr;
    Math::IFunction* inverse = nullptr;
    GetResponseCurveFunctions(static_cast<unsigned int>(curve), forward, inverse);
    m_curve = forward;
    m_inverseCurve = inverse;
    if (m_enabled)
        OnAValueChanged();
}

void CCaptureParamConnection::SetReversed(bool reversed)
{
    if (m_reversed == reversed)
        return;
    m_reversed = reversed;
    if (m_enabled)
        OnAValueChanged();
    m_reversedChanged.Notify();
}

void CCaptureParamConnection::Enable(bool enable)
{
    const bool was = m_enabled;
    if (m_paramA != nullptr && m_paramB != nullptr) {
        if (enable && !was) {
            Attach();
            m_enabled = true;
            // With both last values fresh, the first transfer in diff mode sees a change of zero;
            // in normal mode it sets B from A.
            m_lastValueA = m_paramA->GetValue();
            m_lastValueB = m_paramB->GetValue();
            OnAValueChanged();
        } else if (!enable && was) {
            Detach();
        }
    }
    // The flag is kept even when a parameter is missing, so the connection attaches as soon as
    // both are set.
    m_enabled = enable;
    if (was != enable)
        m_enableChanged.Notify();
}

void CCaptureParamConnection::Pause(bool pause)
{
    if (m_paused == pause)
        return;
    m_paused = pause;
    // Transfer ignored the changes made during the pause, so the last values are stale. Restarting
    // reads them again and, outside diff mode, brings B in line with A. m_paused must already be
    // false here, or the transfer would be skipped.
    if (!pause && m_enabled) {
        Enable(false);
        Enable(true);
    }
}

void CCaptureParamConnection::Disconnect()
{
    // The enabled state survives, so two new parameters work without another call of Enable.
    SetParamA(nullptr);
    SetParamB(nullptr);
}

void CCaptureParamConnection::OnABeginCapture()
{
    // Remembered so that Detach can end the gesture on B when A's end event will no longer be
    // heard.
    m_captureForwardedToB = true;
    if (m_paramB != nullptr)
        m_paramB->BeginCapture();
}

void CCaptureParamConnection::OnAValueChanged()
{
    Transfer(true, m_lastValueA);
}

void CCaptureParamConnection::OnAEndCapture()
{
    m_captureForwardedToB = false;
    if (m_paramB != nullptr)
        m_paramB->EndCapture();
}

void CCaptureParamConnection::OnBBeginCapture()
{
    m_captureForwardedToA = true;
    if (m_paramA != nullptr)
        m_paramA->BeginCapture();
}

void CCaptureParamConnection::OnBValueChanged()
{
    Transfer(false, m_lastValueB);
}

void CCaptureParamConnection::OnBEndCapture()
{
    m_captureForwardedToA = false;
    if (m_paramA != nullptr)
        m_paramA->EndCapture();
}

void CCaptureParamConnection::Attach()
{
    // A gesture already running on A is passed on by hand, as its begin event is over. B has no
    // listeners yet, so its own begin event does not come back to A.
    if (m_paramA->IsCaptured())
        OnABeginCapture();
    m_attachedA = m_paramA;
    m_attachedA->GetValueChangedEvent()->AddListener(&m_aValueChanged);
    m_attachedA->GetBeginCaptureEvent()->AddListener(&m_aBeginCapture);
    m_attachedA->GetEndCaptureEvent()->AddListener(&m_aEndCapture);
    // With A captured, B's capture may be the one just forwarded, so B's gesture is passed to A
    // only when A has none.
    if (!m_paramA->IsCaptured() && m_paramB->IsCaptured())
        OnBBeginCapture();
    m_attachedB = m_paramB;
    m_attachedB->GetValueChangedEvent()->AddListener(&m_bValueChanged);
    m_attachedB->GetBeginCaptureEvent()->AddListener(&m_bBeginCapture);
    m_attachedB->GetEndCaptureEvent()->AddListener(&m_bEndCapture);
}

void CCaptureParamConnection::Detach()
{
    // The attached pointers, not the flag, tell what to undo, so a call with nothing attached does
    // no harm.
    if (m_attachedB != nullptr) {
        m_attachedB->GetValueChangedEvent()->RemoveListener(&m_bValueChanged);
        m_attachedB->GetBeginCaptureEvent()->RemoveListener(&m_bBeginCapture);
        m_attachedB->GetEndCaptureEvent()->RemoveListener(&m_bEndCapture);
        m_attachedB = nullptr;
    }
    if (m_attachedA != nullptr) {
        m_attachedA->GetValueChangedEvent()->RemoveListener(&m_aValueChanged);
        m_attachedA->GetBeginCaptureEvent()->RemoveListener(&m_aBeginCapture);
        m_attachedA->GetEndCaptureEvent()->RemoveListener(&m_aEndCapture);
        m_attachedA = nullptr;
    }
    // The listeners are gone by now, so ending a forwarded gesture on one side is not echoed to
    // the other. m_paramA and m_paramB must still be the old parameters.
    if (m_captureForwardedToB)
        OnAEndCapture();
    if (m_captureForwardedToA)
        OnBEndCapture();
}

double CCaptureParamConnection::Map(bool fromA, double value) const
{
    // Both directions pass the infos in the order A, B; only the function and the curve differ.
    // Both parameters must be set.
    if (fromA)
        return MapParamValue(value, m_paramA->GetInfo(), m_paramB->GetInfo(), *m_curve, m_normalized, m_reversed);
    return UnmapParamValue(value, m_paramA->GetInfo(), m_paramB->GetInfo(), *m_inverseCurve, m_normalized, m_reversed);
}

// Without constraint, a change of A enters at depth 1 and writes B; B's event then enters at depth
// 2 and does nothing, so A keeps its value. In diff mode this cut also stops the change from being
// applied back to A.
void CCaptureParamConnection::Transfer(bool fromA, double last)
{
    if (m_paused)
        return;
    ++m_depth;
    // A constrained echo ends when the values stop changing; the bound only guards against two
    // mappings that never settle (rounding back and forth), which would exhaust the stack.
    const bool echo = m_constrained && !m_diffMode && m_depth <= MaxEchoDepth;
    if ((echo || m_depth < 2) && m_paramA != nullptr && m_paramB != nullptr) {
        ICaptureParam* from = fromA ? m_paramA : m_paramB;
        ICaptureParam* to = fromA ? m_paramB : m_paramA;
        if (m_diffMode) {
            // Both values are mapped before the difference is taken, so a curve counts with its
            // slope at that place. With a mapping that returns its input, A going from 2 to 5
            // moves B from 10 to 10 + 5 - 2 = 13, or to 12 if that is B's maximum.
            const double moved = to->GetValue() + Map(fromA, from->GetValue()) - Map(fromA, last);
            to->SetValue(LimitToParamRange(moved, to->GetInfo()));
        } else {
            const double mapped = Map(fromA, from->GetValue());
            to->SetValue(mapped);
            // If B was at its maximum of 10 and is sent 12, its value does not change and it may
            // raise no event, so the way back is started here: the inverse of 10 goes to A. The
            // last value is used only in diff mode, so 0.0 has no effect.
            if (to->GetValue() != mapped && m_constrained && m_depth < 2)
                Transfer(!fromA, 0.0);
        }
        // Read back after the write, so the next diff step starts from what the parameters hold,
        // not from what was sent.
        m_lastValueA = m_paramA->GetValue();
        m_lastValueB = m_paramB->GetValue();
    }
    // The paused return comes before the increment, so the count stays balanced.
    --m_depth;
}

} // namespace Zorvik::DataModel::Objects
