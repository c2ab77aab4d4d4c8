/*
 * Turns positions and gestures into calls on a writable parameter. A position is clamped, mapped
 * to a value and written, while the base class does the viewing of the same object. Connect and
 * Disconnect therefore have to change the writable pointer and the base's object together. Fine
 * mode works by enlarging the positions count and dividing it back later.
 */
#include "Zorvik/DataModel/Controls/CParamControl.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Zorvik::DataModel::Controls {

CParamControl::CParamControl(Objects::ICaptureParam* object) : CBaseParamViewer(object), m_writableObject(object) {}

void CParamControl::Connect(Objects::ICaptureParam* object)
{
    // Set before the base takes the object, so whatever that call triggers already finds the new
    // writable pointer.
    m_writableObject = object;
    SetCaptureObject(object);
}

void CParamControl::Disconnect()
{
    m_writableObject = nullptr;
    SetCaptureObject(nullptr);
}

void CParamControl::SetPosition(double position)
{
    if (!IsEnabled() || m_writableObject == nullptr)
        return;
    m_writableObject->SetValue(PositionToValue(ClampPosition(position)));
}

void CParamControl::ResetToDefault()
{
    if (!IsEnabled() || m_writableObject == nullptr)
        return;
    m_writableObject->SetValue(m_writableObject->GetInfo().GetDefaultValue());
}

void CParamControl::BeginCapture()
{
    // Repeated begins are not counted: only the first reaches the parameter, and a single
    // EndCapture ends the gesture.
    if (m_ownCapture.IsCaptured())
        return;
    m_ownCapture.BeginCapture();
    if (m_writableObject != nullptr)
        m_writableObject->BeginCapture();
}

void CParamControl::EndCapture()
{
    if (!m_ownCapture.IsCaptured())
        return;
    m_ownCapture.EndCapture();
    if (m_writableObject != nullptr)
        m_writableObject->EndCapture();
}

void CParamControl::EnableFineMode(bool enable)
{
    if (enable == m_fineMode)
        return;
    m_fineMode = enable;
    const std::int32_t count = GetPositionsCount();
    // Without a positions count there is nothing to refine, so only the flag changes.
    if (m_fineModeFactor == 0 || count == -1)
        return;
    if (!enable) {
        // Intervals are scaled rather than positions, so each coarse position is also a fine one.
        // With factor 10, 11 positions become 101, and (101 - 1) / 10 + 1 gives 11 again.
        SetPositionsCountImpl((count - 1) / m_fineModeFactor + 1);
        return;
    }
    // A huge factor saturates rather than overflow; the description may refuse the count.
    const double fine = (count - 1.0) * m_fineModeFactor + 1.0;
    const std::int32_t fineCount = fine >= static_cast<double>(std::numeric_limits<std::int32_t>::max())
                                       ? std::numeric_limits<std::int32_t>::max()
                                       : static_cast<std::int32_t>(fine);
    SetPositionsCount(fineCount);
    // If the count was not taken as asked, the old one is put back and the flag cleared; otherwise
    // a later switch-off would divide a count that was never multiplied.
    if (GetPositionsCount() != fineCount) {
        SetPositionsCount(count);
        m_fineMode = false;
    }
}

void CParamControl::SetFineModeFactor(std::int32_t factor)
{
    // The lower bound of 1 keeps the division in EnableFineMode away from zero.
    factor = std::max<std::int32_t>(factor, 1);
    if (factor == m_fineModeFactor)
        return;
    if (!m_fineMode) {
        m_fineModeFactor = factor;
        return;
    }
    // The fine count must be divided by the factor that produced it, so the mode is left before
    // the factor changes. Going from 10 to 5 takes 101 positions to 11 and then to 51.
    EnableFineMode(false);
    m_fineModeFactor = factor;
    EnableFineMode(true);
}

} // namespace Zorvik::DataModel::Controls
