/*
 * Answers a plug-in asking for the host's name with HostName, converted to UTF-16.
 */
#include "Zorvik/Audio/VST3Host/CVST3HostApplication.h"

#include "Zorvik/Audio/VST3Host/VST3Strings.h"

Steinberg::tresult PLUGIN_API CVST3HostApplication::getName(Steinberg::Vst::String128 name)
{
    Zorvik::Audio::VST3Host::ToString128(HostName, name);
    return Steinberg::kResultOk;
}
