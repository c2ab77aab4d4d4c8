/*
 * Turns the controller's own edits into calls on the parameter collection. beginEdit and endEdit
 * look the id up and bracket a capture on that parameter, and performEdit between them hands over
 * the value. With no collection set, all three still answer kResultOk and do nothing.
 */
#include "Zorvik/Audio/VST3Host/CVST3ComponentHandler.h"

#include "Zorvik/Audio/VST3Host/CVST3HostParamsAdapter.h"

using namespace Steinberg;

namespace Zorvik::Audio::VST3Host {

tresult PLUGIN_API CVST3ComponentHandler::queryInterface(const TUID iid, void** object)
{
    if (object != nullptr) {
        // Each interface is a separate base with its own vtable, so the pointer has to be cast to
        // the very interface asked for.
        if (FUnknownPrivate::iidEqual(iid, Vst::IComponentHandler::iid))
            return Answer(static_cast<Vst::IComponentHandler*>(this), object);
        if (FUnknownPrivate::iidEqual(iid, Vst::IComponentHandler2::iid))
            return Answer(static_cast<Vst::IComponentHandler2*>(this), object);
        if (FUnknownPrivate::iidEqual(iid, Vst::IUnitHandler::iid))
            return Answer(static_cast<Vst::IUnitHandler*>(this), object);
    }
    return QueryUnknown(iid, object);
}

tresult PLUGIN_API CVST3ComponentHandler::beginEdit(Vst::ParamID id)
{
    if (m_params != nullptr) {
        const int index = m_params->FindAutomatableIndex(id);
        if (index >= 0)
            m_params->GetExposed(index)->BeginCapture();
    }
    return kResultOk;
}

tresult PLUGIN_API CVST3ComponentHandler::performEdit(Vst::ParamID id, Vst::ParamValue value)
{
    // No index lookup here: a value for an id without an automatable index is still passed on,
    // though its begin and end are dropped.
    if (m_params != nullptr)
        m_params->OnParamEdited(id, value);
    return kResultOk;
}

tresult PLUGIN_API CVST3ComponentHandler::endEdit(Vst::ParamID id)
{
    if (m_params != nullptr) {
        const int index = m_params->FindAutomatableIndex(id);
        if (index >= 0)
            m_params->GetExposed(index)->EndCapture();
    }
    return kResultOk;
}

} // namespace Zorvik::Audio::VST3Host
