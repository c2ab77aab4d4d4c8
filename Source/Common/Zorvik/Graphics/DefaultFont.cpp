#include "Zorvik/Graphics/DefaultFont.h"

#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Graphics/CFont.h"
#include "Zorvik/Graphics/CFontManager.h"
#include "Zorvik/Graphics/CSharedFont.h"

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

} // namespace Zorvik::Graphics
