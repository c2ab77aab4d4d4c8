/*
 * Turns a picture file into a bitmap handle the caller owns. The extension picks the decoder; SVG
 * is rendered here by sizing a bitmap from the document, drawing through a scaled surface and
 * detaching the result. A failure at any step yields null and leaves the alpha flag untouched by
 * the SVG path.
 */
#include "Zorvik/Graphics/ImageFiles.h"

#include "Zorvik/Graphics/CBitmapAdapter.h"
#include "Zorvik/Graphics/GdiHelpers.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/Graphics/IDrawTransform.h"
#include "Zorvik/Graphics/SVGImages.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace Zorvik::Graphics {

namespace {

// The text from the last "." on, in lower case; empty without a dot.
std::string LowerCaseExtension(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    std::string extension = dot != nullptr ? dot : "";
    // Only A to Z are folded, so the result does not depend on the locale.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

// Rounded with halves away from zero; 0 for what is not a usable side (NaN, below 1, or
// beyond the largest bitmap).
int ScaledImageSide(double side)
{
    double rounded = std::round(side);
    // The range test comes before the cast because converting NaN or an oversized double to int is
    // undefined. 0.5 rounds to 1 and is kept; 32767.5 rounds to 32768 and gives 0.
    return rounded >= 1 && rounded <= 32767 ? static_cast<int>(rounded) : 0;
}

} // namespace

Platform::HBITMAP LoadBitmapFile(const char* path, bool* hasAlpha)
{
    if (path == nullptr || *path == '\0')
        return nullptr;
    std::string extension = LowerCaseExtension(path);
    if (extension == ".png")
        return LoadPNGFile(path, hasAlpha);
    if (extension == ".svg")
        return LoadSVGFileAsBitmap(path, 1.0, hasAlpha);
    return LoadWindowsBitmapFile(path, hasAlpha);
}

Platform::HBITMAP LoadSVGFileAsBitmap(const char* path, double scale, bool* hasAlpha)
{
    std::unique_ptr<IConstSVGImage> image(LoadSVGImageFile(path));
    // Written as a negated comparison so that NaN is rejected too; both sizes are divisors below.
    if (image == nullptr || !(image->GetWidth() > 0) || !(image->GetHeight() > 0))
        return nullptr;
    int width = ScaledImageSide(image->GetWidth() * scale);
    int height = ScaledImageSide(image->GetHeight() * scale);
    if (width == 0 || height == 0)
        return nullptr;
    CBitmapAdapter bitmap(CreateDIBSectionBitmap(Core::C2DSize(width, height), 32));
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface());
    if (surface == nullptr)
        return nullptr;
    // Scales by the rounded size, not by the requested scale, so the drawing fills the bitmap
    // exactly: 10.4 wide at 1.5 gives 16 pixels and a factor of 16 / 10.4, about 1.538.
    surface->GetTransform().Scale(width / image->GetWidth(), height / image->GetHeight());
    image->Draw(*surface);
    // The surface draws into the bitmap, so it must end before the handle leaves the adapter.
    surface.reset();
    if (hasAlpha != nullptr)
        *hasAlpha = true;
    return bitmap.Detach();
}

} // namespace Zorvik::Graphics
