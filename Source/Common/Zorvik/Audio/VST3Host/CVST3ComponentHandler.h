/*
 * Declares the object a controller calls when the user edits the plug-in's own interface. One
 * reference count serves all three interfaces. The edit calls go through m_params, which may be
 * null from the start or become so through Disconnect, and the calls defined inline give fixed
 * answers.
 */
#pragma once

#include "Zorvik/Audio/VST3Host/VST3FUnknown.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"

namespace Zorvik::Audio::VST3Host {

// A forward declaration is enough, as only a pointer is kept here.
class CVST3HostParamsAdapter;

// The hosted controller's way back to us: its own edits reach the parameter collection
// (gestures only for automatable parameters); everything else is accepted and ignored.
class CVST3ComponentHandler final : public VST3FUnknown,
                                    public Steinberg::Vst::IComponentHandler,
                                    public Steinberg::Vst::IUnitHandler,
                                    public Steinberg::Vst::IComponentHandler2 {
public:
    explicit CVST3ComponentHandler(CVST3HostParamsAdapter* params) : m_params(params) {}

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return AddReference(); }
    Steinberg::uint32 PLUGIN_API release() override { return ReleaseReference(); }

    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
    // The flags are dropped, so nothing is read again from the controller on its request.
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32) override { return Steinberg::kResultOk; }

    Steinberg::tresult PLUGIN_API notifyUnitSelection(Steinberg::Vst::UnitID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API notifyProgramListChange(Steinberg::Vst::ProgramListID, Steinberg::int32) override
    {
        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API setDirty(Steinberg::TBool) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API requestOpenEditor(Steinberg::FIDString) override
    {
        // Unlike the other inline answers this one is a refusal, which tells the plug-in that no
        // editor was opened.
        return Steinberg::kNotImplemented;
    }
    // Grouping is lost: edits made inside a group arrive one by one.
    Steinberg::tresult PLUGIN_API startGroupEdit() override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API finishGroupEdit() override { return Steinberg::kResultOk; }

    // Forgets the parameter collection, before the controller is terminated.
    void Disconnect() { m_params = nullptr; }

private:
    // Private, so that the object can neither live on the stack nor be deleted from outside;
    // holders go through release.
    ~CVST3ComponentHandler() override = default;

    // Not owned. The collection must outlive this pointer or have Disconnect called first.
    CVST3HostParamsAdapter* m_params;
};

} // namespace Zorvik::Audio::VST3Host
