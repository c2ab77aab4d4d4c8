#pragma once

#include "public.sdk/source/vst/hosting/hostclasses.h"

// The host context a hosted VST 3 plug-in is initialised with: the SDK's, under our name.
class CVST3HostApplication : public Steinberg::Vst::HostApplication {
public:
    static constexpr const char* HostName = "Tarnwick's VST3 Host";

    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
};
