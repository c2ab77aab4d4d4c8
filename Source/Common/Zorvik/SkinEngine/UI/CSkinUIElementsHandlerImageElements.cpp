#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "Zorvik/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Zorvik/Graphics/IBitmap.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"
#include "Zorvik/SkinEngine/UI/UnreadFiles.h"

#include "Platform/System/RegularFiles.h"

#include <memory>
#include <string>

namespace Zorvik::AppEngine {

bool CSkinUIElementsHandler::StartImage(const Containers::IConstNamedAttributes& attributes)
{
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* widget = new GUI::LightWidgets::CBitmapLightWidget;
    Graphics::CImageGraphics& graphics = widget->m_imageGraphics;
    Graphics::ISharedBitmap* loaded = nullptr;
    Graphics::ISharedBitmap* loadedMask = nullptr;
    const bool transparent = LoadMaskedImage(attributes, {"image"}, loaded, loadedMask);
    // The graphics keep shares of their own.
    const std::unique_ptr<Graphics::ISharedBitmap> image(loaded);
    const std::unique_ptr<Graphics::ISharedBitmap> mouseMask(loadedMask);
    if (image != nullptr) {
        if (transparent)
            graphics.SetAlphaImage(*image, mouseMask.get(), 255);
        else
            graphics.SetImage(*image, mouseMask.get());
    }
    graphics.SizeToImage();
    const bool repeat = IsAttributeEqual(attributes, "repeat", "true");
    if (repeat)
        graphics.SetDrawMode(1);
    if (IsAttributeEqual(attributes, "stretch", "true"))
        graphics.SetDrawMode(2);
    const Core::C2DSize imageSize = graphics.GetImageSize();
    const bool hasWidth = attributes.GetAttribute("width") != nullptr;
    const bool hasHeight = attributes.GetAttribute("height") != nullptr;
    CCellSize size;
    size.size.width = hasWidth ? ReadSkinLengthAttribute(attributes, "width", 0) : ToSkinPixels(imageSize.width, scale);
    size.size.height = hasHeight ? ReadSkinLengthAttribute(attributes, "height", 0) : ToSkinPixels(imageSize.height, scale);
    size.autoWidth = !hasWidth && repeat;
    size.autoHeight = !hasHeight && repeat;
    return HostWidget(widget, attributes, false, size, false);
}

bool CSkinUIElementsHandler::StartImageGroupBox(const Containers::IConstNamedAttributes& attributes)
{
    using DataModel::GUIWidgets::CImageGroupBoxGraphics;
    static const char* const kPieces[CImageGroupBoxGraphics::kPieceCount] = {
        "_top_left", "_top", "_top_right", "_left", "_center", "_right", "_bottom_left", "_bottom", "_bottom_right"};
    ApplyElementStyle(attributes, false);
    const double scale = GetScale();
    auto* box = new DataModel::GUIWidgets::CGUIImageGroupBox;
    CImageGroupBoxGraphics& graphics = box->GetBoxGraphics();
    for (int index = 0; index < CImageGroupBoxGraphics::kPieceCount; ++index) {
        Graphics::ISharedBitmap* loaded = nullptr;
        Graphics::ISharedBitmap* loadedMask = nullptr;
        const bool transparent = LoadMaskedImage(attributes, {"image", kPieces[index]}, loaded, loadedMask);
        const std::unique_ptr<Graphics::ISharedBitmap> image(loaded);
        const std::unique_ptr<Graphics::ISharedBitmap> mouseMask(loadedMask);
        if (image == nullptr)
            continue;
        if (transparent)
            graphics.SetPieceAlphaImage(index, *image, mouseMask.get(), 255);
        else
            graphics.SetPieceImage(index, *image, mouseMask.get());
    }
    graphics.SetFillMode(IsAttributeEqual(attributes, "stretch", "true") ? CImageGroupBoxGraphics::kStretched
                                                                          : CImageGroupBoxGraphics::kTiled);
    const int width = ReadSkinLengthAttribute(attributes, "width", -1);
    const int height = ReadSkinLengthAttribute(attributes, "height", -1);
    const bool hasWidth = attributes.GetAttribute("width") != nullptr;
    const bool hasHeight = attributes.GetAttribute("height") != nullptr;
    CCellSize size;
    size.size = Core::C2DSize(width != -1 ? width : 0, height != -1 ? height : 0);
    size.autoWidth = !hasWidth;
    size.autoHeight = !hasHeight;
    if (hasWidth && hasHeight)
        graphics.SetSize(Core::C2DSize(ScaleSkinPixels(width, scale), ScaleSkinPixels(height, scale)));
    return HostWidget(box, attributes, false, size, false);
}

bool CSkinUIElementsHandler::StartLoadFont(const Containers::IConstNamedAttributes& attributes)
{
    const std::unique_ptr<char[]> path(m_parser.ReadJoinedPathAttribute(attributes, {"file"}));
    if (path == nullptr) {
        m_log.LogMessage(Core::kMessageError, "Cannot load font. \"file\" attribute missing.", 0);
        return false;
    }
    if (m_skinData.AddFontFile(path.get()))
        return true;
    std::string message = std::string("Could not load font ") + path.get();
    const Core::CCharString reason = TellWhyFileUnread(path.get(), Platform::kMaxPictureFileBytes);
    if (reason.GetLength() > 0)
        message.append(": ").append(reason.GetString());
    m_log.LogMessage(Core::kMessageError, message.c_str(), 0);
    return false;
}

} // namespace Zorvik::AppEngine
