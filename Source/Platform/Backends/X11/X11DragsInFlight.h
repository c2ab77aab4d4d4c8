#pragma once

// The drags of ours in flight, by thread, and the module's end (the host's exit): a drag in flight
// then ends with XdndLeave to its target, sent by its own thread on its own connection while the
// display library is still there. The end wakes each dragging thread and waits a moment for its
// drag to end; a drag that would begin afterwards cancels at once.
namespace Platform::X11::DragsInFlight {

// As a drag begins on the calling thread; false once the module goes.
bool Begin();
// As that drag ends, whatever ended it.
void End();
// The module goes: a drag's loop stops reading input.
bool IsModuleGoing();

} // namespace Platform::X11::DragsInFlight
