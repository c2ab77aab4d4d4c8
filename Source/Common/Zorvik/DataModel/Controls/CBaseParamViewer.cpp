/*
 * Turns a parameter's value into a position through the inherited mapping. Value changes arrive
 * through Update and mapping changes through the config event, and both end in UpdatePosition.
 */
#include "Zorvik/DataModel/Controls/CBaseParamViewer.h"

namespace Zorvik::DataModel::Controls {

CBaseParamViewer::CBaseParamViewer(Objects::IConstCaptureParam* object)
{
    // Calls made during construction reach this class's UpdatePosition, not an override in a
    // derived class.
    GetConfigChangedEvent()->AddListener(&m_configCommand);
    SetCaptureObject(object);
}

CBaseParamViewer::~CBaseParamViewer()
{
    SetCaptureObject(nullptr);
    GetConfigChangedEvent()->RemoveListener(&m_configCommand);
}

void CBaseParamViewer::SetCaptureObject(Objects::IConstCaptureParam* object)
{
    if (m_captureObject != nullptr) {
        m_captureObject->GetValueChangedEvent()->RemoveListener(&m_updateCommand);
        m_captureObject->GetBeginCaptureEvent()->RemoveListener(&m_mirrorBeginCommand);
        m_captureObject->GetEndCaptureEvent()->RemoveListener(&m_mirrorEndCommand);
    }
    m_captureObject = object;
    if (object == nullptr) {
        // m_captureObject is already null, so a config event raised here finds nothing to compute
        // and the last position stays.
        SetParamInfo(nullptr);
        return;
    }
    object->GetValueChangedEvent()->AddListener(&m_updateCommand);
    object->GetBeginCaptureEvent()->AddListener(&m_mirrorBeginCommand);
    object->GetEndCaptureEvent()->AddListener(&m_mirrorEndCommand);
    SetParamInfo(&object->GetInfo());
    // Needed even when the mapping stays the same, as the new object's value may differ. If a
    // config event has already updated the position, the equality test prevents a second
    // notification.
    UpdatePosition();
}

bool CBaseParamViewer::Update()
{
    UpdatePosition();
    return true;
}

void CBaseParamViewer::UpdatePosition()
{
    if (m_captureObject == nullptr)
        return;
    const double position = ValueToPosition(m_captureObject->GetValue(), true);
    if (position == m_position)
        return;
    m_position = position;
    m_positionChanged.Notify();
}

} // namespace Zorvik::DataModel::Controls
