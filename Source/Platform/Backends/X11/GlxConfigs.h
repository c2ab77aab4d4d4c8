#pragma once

#include <GL/glx.h>

#include <vector>

// Choosing the GLX configuration of an OpenGL window before its X window is made.
namespace Platform::X11 {

// Whether the server speaks GLX 1.3 or later.
bool HasGlx(Display* display);
// 2 and 4 where the screen offers double-buffered RGBA window configurations with that many
// samples.
std::vector<int> GetGlxSampleCounts(Display* display, int screen);
// A double-buffered RGBA window configuration with 8 alpha bits, a depth buffer and exactly
// that many samples (0: single-sampled), preferring a visual of the given depth (the parent's,
// so that a picture of the parent shows the GL window too); null when there is none.
GLXFBConfig ChooseGlxConfig(Display* display, int screen, int samples, int depth);

} // namespace Platform::X11
