#pragma once

#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/CParameterListener.h"

namespace Zorvik::Audio::PluginHost {

// Moves the skin control a hosted parameter is mapped to, at the same position of its range,
// and only inside a gesture of the hosted parameter: automation without a gesture leaves the
// control where the user put it. The control's gesture follows the hosted one.
class CLoadAudioPluginAction::CMappedParameter : public CParameterListener {
public:
    // When the hosted parameter is inside a gesture already, the control's gesture opens now.
    CMappedParameter(System::IThreadInvoker* invoker, Param* hosted, WritableParam* control);

    // Closes a gesture left open on the control.
    void Disconnect() override;

protected:
    void OnBeginCapture() override;
    void OnValueChanged() override;
    void OnEndCapture() override;

private:
    WritableParam* m_control;
    bool m_capturing = false;
};

} // namespace Zorvik::Audio::PluginHost
