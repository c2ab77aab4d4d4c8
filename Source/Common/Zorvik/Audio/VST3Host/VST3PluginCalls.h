#pragma once

#include "Zorvik/Audio/VSTHost/CVSTEffectFailure.h"

#include <utility>

namespace Zorvik::Audio::VST3Host {

// A call of ours into a hosted VST 3 plug-in (one or a few of its interfaces' calls, named as
// the plug-in's log names them): not made once the plug-in failed, fenced otherwise (see
// VSTHost::CVSTEffectFailure). False when it failed, in it or before.
template <typename Call>
bool CallPlugin(VSTHost::CVSTEffectFailure& failure, const char* call, bool tell, Call&& run)
{
    return !failure.HasFailed() && failure.Fence(call, -1, tell, std::forward<Call>(run));
}

// Its end (terminate, release, disconnect): made after an exception too, so that it ends what
// it runs before its module goes; never after it ended the thread.
template <typename Call>
bool EndPlugin(VSTHost::CVSTEffectFailure& failure, const char* call, Call&& run)
{
    if (failure.EndedThread())
        return false;
    return failure.Fence(call, -1, true, std::forward<Call>(run));
}

} // namespace Zorvik::Audio::VST3Host
