#pragma once

#include <cairo.h>

#include <string>

namespace ExampleSkins {

// Writes a cairo image surface (ARGB32) as a PNG file with the bytes cairo's own writer gives
// (straight RGBA, or RGB when every pixel is opaque) but its rows unfiltered. Drawn pictures
// (flat colours, clear backgrounds) compress better that way, and an editor reads them at a
// third of the work: undoing the filters cairo's writer chooses costs more than the inflation.
bool WriteUnfilteredPng(cairo_surface_t* image, const std::string& path);

} // namespace ExampleSkins
