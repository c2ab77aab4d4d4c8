#pragma once

// Hosts load and unload a plug-in module many times in one process (a scanner hundreds of
// times). The drawing and display libraries the module brings in keep state for the life of
// the process that they never give back (font configurations and their mapped caches, cairo's
// font and surface caches, Xlib's locale tables): unloaded with the module and loaded again,
// each cycle would leave another copy behind. They stay loaded instead, once, as they would in
// a host that draws with them itself; the module's own code still unloads.
namespace Platform {

// Marks the libraries already loaded never to be unloaded; those not loaded are left alone.
void KeepDrawingLibrariesResident();

} // namespace Platform
