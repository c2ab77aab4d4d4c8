#pragma once

#include "Zorvik/Graphics/IConstSVGImage.h"

struct _RsvgHandle;

// SVG documents parsed by librsvg at 96 dots per inch. An image is sized by the document's
// width and height in pixels, else by its viewBox, else 0 x 0.
namespace Zorvik::Graphics {

// New images owned by the caller; null for a null text or path, or a document that does not
// parse.
IConstSVGImage* CreateSVGImageFromText(const char* text);
IConstSVGImage* LoadSVGImageFile(const char* path);
// Renders the document into the box (0, 0, width, height) of the surface's current
// transformation; the surface's state is kept, its path is not.
void DrawSVGImage(_RsvgHandle* image, double width, double height, IDrawSurface& surface);

} // namespace Zorvik::Graphics
