#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/GUI/CCursor.h"
#include "Zorvik/GUI/IResourcesManager.h"
#include "Zorvik/Graphics/CImageCatalog.h"
#include "Zorvik/Graphics/IBitmap.h"
#include "Zorvik/Graphics/IGraphicResourcesManager.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/AttributeVocabularies.h"
#include "Zorvik/SkinEngine/UI/ISkinWidget.h"
#include "Zorvik/SkinEngine/UI/UnreadFiles.h"

#include "Platform/System/RegularFiles.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace Zorvik::AppEngine {

namespace {

constexpr const char kSystemCursorPrefix[] = "system::";

bool IsText(const Containers::IConstNamedAttributes& attributes, const char* name, const char* text)
{
    const char* value = attributes.GetAttribute(name);
    return value != nullptr && std::strcmp(value, text) == 0;
}

// The extension from the last dot; formats that carry their own alpha need no mask file.
bool HasOwnAlphaExtension(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    return dot != nullptr && (std::strcmp(dot, ".png") == 0 || std::strcmp(dot, ".svg") == 0);
}

// An image attribute written empty asks for no picture.
bool IsWrittenEmpty(const Containers::IConstNamedAttributes& attributes, const CSkinParser::NameParts& parts,
                    const CSkinParser::NameParts& suffixes = {})
{
    Core::CCharString name;
    for (const char* part : parts)
        name.Append(part);
    for (const char* suffix : suffixes)
        name.Append(suffix);
    const char* value = attributes.GetAttribute(name.GetString());
    return value != nullptr && value[0] == '\0';
}

} // namespace

void CSkinUIElementsHandler::ReportImageNotLoaded(const char* path)
{
    if (!m_unloadedImages.insert(path).second)
        return;
    const Core::CCharString reason = TellWhyFileUnread(path, Platform::kMaxPictureFileBytes);
    Core::CCharString message("'");
    message.Append(path);
    if (reason.GetLength() == 0) {
        message.Append("': could not load image.");
        LogWarning(message.GetString());
        return;
    }
    message.Append("': ");
    message.Append(reason);
    m_log.LogMessage(Core::kMessageError, message.GetString(), 0);
}

GUI::CCursor* CSkinUIElementsHandler::ReadCursorAttribute(const Containers::IConstNamedAttributes& attributes)
{
    const char* value = attributes.GetAttribute("cursor");
    if (value == nullptr || value[0] == '\0')
        return nullptr;
    std::unique_ptr<char[]> path(m_parser.ReadJoinedPathAttribute(attributes, {"cursor"}));
    if (path == nullptr)
        return nullptr;
    if (const char* system = std::strstr(path.get(), kSystemCursorPrefix)) {
        const char* name = system + sizeof(kSystemCursorPrefix) - 1;
        const int index = FindSystemCursorIndex(name);
        if (index >= 0)
            return GUI::CCursor::CreateStandard(index);
        Core::CCharString message("'");
        message.Append(name);
        message.Append("': unknown system cursor. Using default cursor instead.");
        LogWarning(message.GetString());
        return nullptr;
    }
    GUI::CCursor* cursor = m_host != nullptr ? m_host->GetResourcesManager().GetCursor(path.get()) : nullptr;
    if (cursor == nullptr) {
        Core::CCharString message("'");
        message.Append(path.get());
        message.Append("': could not load cursor. Using default cursor instead.");
        LogWarning(message.GetString());
    }
    return cursor;
}

bool CSkinUIElementsHandler::LoadMaskedImage(const Containers::IConstNamedAttributes& attributes,
                                             const NameParts& parts, Graphics::ISharedBitmap*& image,
                                             Graphics::ISharedBitmap*& mouseMask)
{
    image = nullptr;
    mouseMask = nullptr;
    const bool ignoreAll = IsText(attributes, "ignore_mask_files", "true");
    const bool ignoreMask = ignoreAll || IsText(attributes, "ignore_mask_file", "true");
    const bool ignoreMouseMask = ignoreAll || IsText(attributes, "ignore_mouse_mask_file", "true");

    std::unique_ptr<char[]> imagePath(m_parser.ReadPathAttributeFromParts(attributes, parts));
    const char* path = imagePath != nullptr ? imagePath.get() : "";
    // Without a picture there is nothing to mask: its companions, whose search costs a state
    // family many path lookups, are not looked for.
    const bool named = imagePath != nullptr;
    std::unique_ptr<char[]> maskPath;
    if (!ignoreMask && named) {
        const bool forceMask = IsText(attributes, "ignore_mask_file", "false");
        if (forceMask || path[0] == '\0' || !HasOwnAlphaExtension(path))
            maskPath.reset(m_parser.ReadPathAttributeWithSuffixParts(attributes, parts, {"_mask"}));
    }

    // A scaling that is not a finite positive number would give no image or an undefined size.
    double imageScaling = ReadDoubleAttribute(attributes, "image_scaling", 1.0);
    if (!std::isfinite(imageScaling) || imageScaling <= 0.0)
        imageScaling = 1.0;
    const double scale = GetScale() * imageScaling;
    if (m_host == nullptr)
        return false;

    Graphics::IGraphicResourcesManager& resources = m_host->GetResourcesManager().GetGraphicResourcesManager();
    bool transparent = false;
    image = resources.GetMaskedImage(path, maskPath != nullptr ? maskPath.get() : nullptr, scale, &transparent);
    // The element goes on without the picture or its mask; its author learns which file it
    // missed. Masks found by their name are there: only one the skin names can be missing.
    if (image == nullptr && path[0] != '\0' && !IsWrittenEmpty(attributes, parts))
        ReportImageNotLoaded(path);
    if (maskPath != nullptr && !IsWrittenEmpty(attributes, parts, {"_mask"}) && !m_parser.FileExists(maskPath.get()))
        ReportImageNotLoaded(maskPath.get());

    std::unique_ptr<char[]> mousePath;
    if (!ignoreMouseMask && named)
        mousePath.reset(m_parser.ReadPathAttributeWithSuffixParts(attributes, parts, {"_mouse", "_mask"}));
    if (!transparent || mousePath != nullptr) {
        mouseMask = mousePath != nullptr ? resources.GetMaskBitmap(mousePath.get(), scale) : nullptr;
        if (mouseMask == nullptr && mousePath != nullptr && !IsWrittenEmpty(attributes, parts, {"_mouse", "_mask"}))
            ReportImageNotLoaded(mousePath.get());
    } else {
        mouseMask = resources.GetAlphaMaskBitmap(path, scale);
    }
    return transparent;
}

bool CSkinUIElementsHandler::SetImage(Graphics::CImageCatalog& images, const Containers::IConstNamedAttributes& attributes,
                                      const NameParts& parts, int index)
{
    Graphics::ISharedBitmap* loaded = nullptr;
    Graphics::ISharedBitmap* loadedMask = nullptr;
    const bool transparent = LoadMaskedImage(attributes, parts, loaded, loadedMask);
    // The images keep shares of their own.
    const std::unique_ptr<Graphics::ISharedBitmap> image(loaded);
    const std::unique_ptr<Graphics::ISharedBitmap> mouseMask(loadedMask);
    if (image == nullptr)
        return false;
    if (transparent)
        images.SetAlphaImage(index, *image, mouseMask.get(), 255);
    else
        images.SetImage(index, *image, mouseMask.get());
    return true;
}

} // namespace Zorvik::AppEngine
