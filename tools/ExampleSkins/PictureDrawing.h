#pragma once

// Small drawing helpers of the example skins' pictures, over the framework's drawing surface.

#include "Zorvik/Graphics/IDrawSurface.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ExampleSkins {

using Zorvik::Graphics::IDrawSurface;

void SetColor(IDrawSurface& surface, std::uint32_t rgb, double alpha = 1.0);
void FillRoundedRectangle(IDrawSurface& surface, double x, double y, double width, double height, double radius);
void SelectFont(IDrawSurface& surface, double size, bool bold);
// Text with its centre, or its right end, at x on the baseline.
void DrawCentredText(IDrawSurface& surface, const char* text, double centreX, double baseline);
void DrawRightAlignedText(IDrawSurface& surface, const char* text, double rightX, double baseline);

// A picture of width by height times frames, each frame drawn at its place from the top with a
// position running from 0 to 1; written where the path points (Platform::WriteNamedFile), so that
// a failed run leaves no half-written picture.
bool WritePicture(const std::string& path, int width, int height, int frames,
                  const std::function<void(IDrawSurface&, double)>& draw);

} // namespace ExampleSkins
