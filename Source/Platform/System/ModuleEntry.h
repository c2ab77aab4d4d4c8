#pragma once

namespace Platform {

// The host's threads inside the module's entry point, making an instance, against the module's
// going: a process may exit while another of its threads still makes one. The exit then waits
// for those threads to leave before it destroys the module's static objects that they use, and
// lets no new one in.
//
// Lets the calling thread in; false once the module goes (the caller then makes nothing).
bool EnterModuleEntry();
// The calling thread leaves. The first to leave has the wait run when the module goes: after the
// destructors of the static objects made until then (those an instance's making uses).
void LeaveModuleEntry();

} // namespace Platform
