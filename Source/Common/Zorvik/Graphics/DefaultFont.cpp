#include "Zorvik/Graphics/DefaultFont.h"

#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Graphics/CFont.h"
#include "Zorvik/Graphics/CFontManager.h"
#include "Zorvik/Graphics/CSharedFont.h"

#include <atomic>
#include <system_error>

namespace Zorvik::Graphics {

IFont& GetDefaultFont()
{
    static CSharedFont font = [] {
        CFont stock(static_cast<Platform::HFONT>(Platform::GetStockObject(Platform::DEFAULT_GUI_FONT)));
        CSharedFont shared(GetFontManager(), stock.GetDescription());
        // The stock font is not ours to delete.
        stock.Detach();
        return shared;
    }();
    static bool acquired = (font.GetNativeHandle(), true);
    (void)acquired;
    return font;
}

IFontDescription& GetDefaultFontDescription()
{
    return GetDefaultFont().GetDescription();
}

std::future<void> PrepareDefaultFontAhead()
{
    static std::atomic<bool> started{false};
    if (started.exchange(true))
        return {};
    try {
        return std::async(std::launch::async, [] { GetDefaultFont(); });
    } catch (const std::system_error&) {
        // No thread to spare: the font is made where it is first needed.
        return {};
    }
}

} // namespace Zorvik::Graphics
