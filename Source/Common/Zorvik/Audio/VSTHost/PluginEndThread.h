#pragma once

#include <functional>

namespace Zorvik::Audio::VSTHost {

// Runs a hosted plug-in's end calls (its editor's close, its suspension and close, its
// interfaces' release, its module's exit) on a thread made for them, and returns once that thread
// has left. A slot lets its plug-in go where nothing may unwind (a destructor, a release of the
// last reference): a plug-in that ends its thread in those calls (pthread_exit, a cancellation it
// lets through) ends this one only, and whoever let it go carries on; the fence the calls run in
// records why. The thread is joined before this returns, so it never outlives the caller's call.
// False when no thread could be made: the calls were not made.
bool RunOnEndThread(const std::function<void()>& calls);

} // namespace Zorvik::Audio::VSTHost
