#pragma once

#include "Platform/GL/WGL.h"
#include "Platform/Gdi/GdiTypes.h"

#include <cairo.h>

// Drawing with cairo into an OpenGL window. This cairo has no GL back-end, so the device is a
// record of the rendering context it draws for, and a context draws into an image of the size
// asked; when the last reference to the context goes, with the rendering context still current,
// the image goes up as a texture and is drawn over the framebuffer's top left corner with
// premultiplied blending.
namespace Zorvik::Graphics {

class CCairoGLDevice;

// Null without a context, or when the GL library could not be opened (said on standard error
// once, at its first use in the process).
CCairoGLDevice* CreateCairoGLDevice(Platform::HGLRC context);
void DestroyCairoGLDevice(CCairoGLDevice* device);
// Owned by the caller; clipped to the device context's clip region. Null for a missing device
// or device context.
cairo_t* CreateCairoGLContext(CCairoGLDevice* device, Platform::HDC dc, int width, int height);

} // namespace Zorvik::Graphics
