/*
 * Carries gestures and values of a hosted parameter over to its control, through the handlers that
 * CParameterListener runs on the invoker's thread. Values pass between begin and end of a gesture,
 * converted by position.
 */
#include "Zorvik/Audio/PluginHost/CMappedParameter.h"

#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/DataModel/Objects/IParamPositionMapper.h"

namespace Zorvik::Audio::PluginHost {

CLoadAudioPluginAction::CMappedParameter::CMappedParameter(System::IThreadInvoker* invoker, Param* hosted,
                                                           WritableParam* control)
    : CParameterListener(invoker, hosted), m_control(control)
{
    // The begin event of a running gesture is already past, yet its end will arrive and close a
    // capture on the control.
    if (hosted != nullptr && hosted->IsCaptured()) {
        m_capturing = true;
        if (m_control != nullptr)
            m_control->BeginCapture();
    }
}

void CLoadAudioPluginAction::CMappedParameter::Disconnect()
{
    // Events stop first, then an open capture is closed. With m_control null, handlers still
    // queued do nothing to the control.
    CParameterListener::Disconnect();
    if (m_control != nullptr && m_control->IsCaptured())
        OnEndCapture();
    m_control = nullptr;
}

void CLoadAudioPluginAction::CMappedParameter::OnBeginCapture()
{
    m_capturing = true;
    if (m_control != nullptr)
        m_control->BeginCapture();
}

void CLoadAudioPluginAction::CMappedParameter::OnValueChanged()
{
    Param* hosted = GetParam();
    if (hosted == nullptr || m_control == nullptr || !m_capturing)
        return;
    const DataModel::Objects::IParamPositionMapper* from = hosted->GetInfo().GetPositionMapper();
    const DataModel::Objects::IParamPositionMapper* to = m_control->GetInfo().GetPositionMapper();
    if (from == nullptr || to == nullptr)
        return;
    // With linear mappers, 5 in a hosted range of 0 to 10 becomes 50 in a control range of 0 to
    // 100.
    m_control->SetValue(to->PositionToValue(from->ValueToPosition(hosted->GetValue())));
}

void CLoadAudioPluginAction::CMappedParameter::OnEndCapture()
{
    if (m_control != nullptr)
        m_control->EndCapture();
    m_capturing = false;
}

} // namespace Zorvik::Audio::PluginHost
