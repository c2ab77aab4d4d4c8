#pragma once

namespace Platform {

// The host's threads that make an instance in the module's entry point, against the module's
// going: a process may exit while another of its threads makes one (a scan that waits for the
// host's own lock in a callback), or a host's callback may exit from inside the entry. Nothing
// such a thread uses is destroyed by the exit (the module's static objects outlive it:
// ModuleExit.h), so the exit waits for none of them, the exiting one included; it only lets no
// new one in, so that nothing new starts as the process ends.
//
// Whether the calling thread may make an instance: false once the module goes.
bool MayMakeInstance();

} // namespace Platform
