#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <string>

namespace Zorvik::Audio::VST3Host {

// A String128 of the plug-in's as UTF-8: it ends at its first zero or after its 128 units,
// whichever comes first, since a plug-in may fill all 128 without a terminating zero.
std::string FromString128(const Steinberg::Vst::String128 text);
// UTF-8 into a String128: at most 127 units and a terminating zero; a surrogate pair that
// would not fit is left out whole.
void ToString128(const char* text, Steinberg::Vst::String128 output);

} // namespace Zorvik::Audio::VST3Host
