#pragma once

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Graphics/IBitmap.h"
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include <initializer_list>
#include <memory>

namespace Zorvik::AppEngine {

// One film strip of an image widget: the suffix after "image" (none for the plain state) and
// the state it draws.
struct CSkinStateImage {
    const char* suffix;
    int state;
};

// Loads each state's film strip with its mouse mask into the graphics (an alpha image when the
// file is transparent); a state whose image is missing keeps none. The attributes are the base
// name followed by each suffix.
template <class TGraphics>
void LoadStateImages(CSkinUIElementsHandler& handler, const Containers::IConstNamedAttributes& attributes,
                     TGraphics& graphics, std::initializer_list<CSkinStateImage> states, const char* base = "image")
{
    for (const CSkinStateImage& entry : states) {
        CSkinUIElementsHandler::NameParts parts{base};
        if (entry.suffix != nullptr)
            parts.push_back(entry.suffix);
        Graphics::ISharedBitmap* image = nullptr;
        Graphics::ISharedBitmap* mouseMask = nullptr;
        const bool transparent = handler.LoadMaskedImage(attributes, parts, image, mouseMask);
        const std::unique_ptr<Graphics::ISharedBitmap> imageHolder(image);
        const std::unique_ptr<Graphics::ISharedBitmap> maskHolder(mouseMask);
        if (image == nullptr)
            continue;
        if (transparent)
            graphics.SetStateAlphaImage(entry.state, *image, mouseMask, 255);
        else
            graphics.SetStateImage(entry.state, *image, mouseMask);
    }
}

} // namespace Zorvik::AppEngine
