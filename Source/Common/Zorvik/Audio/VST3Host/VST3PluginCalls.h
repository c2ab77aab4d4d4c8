#pragma once

#include "Zorvik/Audio/VSTHost/CVSTEffectFailure.h"
#include "Zorvik/Audio/VSTHost/PluginEndThread.h"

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

// Its end (terminate, release, disconnect, its view's removal, its module's exit): made after an
// exception too, so that it ends what it runs before its module goes; never after it ended the
// thread. Ends run where the plug-in is let go, destructors among them, so each runs on a thread
// of its own (VSTHost::RunOnEndThread): a plug-in that ends that thread ends it only. One that
// could not be made for want of a thread leaves the plug-in as it is, its module loaded.
template <typename Call>
bool EndPlugin(VSTHost::CVSTEffectFailure& failure, const char* call, Call&& run)
{
    if (failure.MustStayLoaded())
        return false;
    bool ended = false;
    if (!VSTHost::RunOnEndThread([&] { ended = failure.Fence(call, -1, true, run); }))
        failure.KeepUnended();
    return ended;
}

} // namespace Zorvik::Audio::VST3Host
