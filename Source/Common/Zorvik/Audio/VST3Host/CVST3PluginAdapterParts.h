#pragma once

#include "Zorvik/Audio/VST3Host/CVST3HostApplication.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"
#include "Zorvik/Audio/VST3Host/VST3Module.h"
#include "Zorvik/Audio/VSTHost/CVSTEffectFailure.h"

#include "pluginterfaces/base/smartpointer.h"

#include <memory>

namespace Zorvik::Audio::VST3Host {

// What a load brought up, handed to the adapter: every reference here is the load's own.
struct CVST3PluginAdapter::CParts {
    // In this order, so that what goes on a failed load goes before what it needs.
    // The plug-in's failures in our calls, from the first one on.
    std::shared_ptr<VSTHost::CVSTEffectFailure> failure;
    std::unique_ptr<CVST3Module> module;
    std::unique_ptr<CVST3HostApplication> host;
    Steinberg::IPtr<Steinberg::Vst::IComponent> component;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processor;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controller;
    bool controllerIsComponent = false;
    Steinberg::FUID classID;
};

} // namespace Zorvik::Audio::VST3Host
