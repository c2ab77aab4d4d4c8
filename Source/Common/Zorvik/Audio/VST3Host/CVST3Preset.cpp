/*
 * Applies one program by sending its stored parameter value first to the controller, inside the
 * failure fence, and then to the component handler.
 */
#include "Zorvik/Audio/VST3Host/CVST3Preset.h"

#include "Zorvik/Audio/VST3Host/CVST3ComponentHandler.h"
#include "Zorvik/Audio/VST3Host/VST3PluginCalls.h"

namespace Zorvik::Audio::VST3Host {

CVST3Preset::CVST3Preset(Steinberg::Vst::ParamID id, double value, Steinberg::Vst::IEditController* controller,
                         CVST3ComponentHandler* handler, const char* name, VSTHost::CVSTEffectFailure& failure)
    : m_id(id), m_value(value), m_controller(controller), m_handler(handler), m_name(name), m_failure(&failure)
{
}

bool CVST3Preset::Load()
{
    // ParamID is unsigned with 32 bits, so only the wider signed m_id can hold -1 beside every
    // valid ID.
    if (m_id < 0)
        return false;
    const auto id = static_cast<Steinberg::Vst::ParamID>(m_id);
    if (m_controller != nullptr && m_failure != nullptr)
        CallPlugin(*m_failure, "IEditController::setParamNormalized (a program)", true,
                   [&] { m_controller->setParamNormalized(id, m_value); });
    if (m_handler != nullptr)
        m_handler->performEdit(id, m_value);
    // True says that the program has a parameter, not that the plug-in accepted the value.
    return true;
}

} // namespace Zorvik::Audio::VST3Host
