#include "Zorvik/Graphics/PrivateFonts.h"

#include "Platform/Gdi/FontResources.h"

namespace Zorvik::Graphics {

bool AddPrivateFontFile(const char* path)
{
    return Platform::AddFontResourceEx(path, Platform::FR_PRIVATE, nullptr) > 0;
}

int RemovePrivateFontFile(const char* path)
{
    return Platform::RemoveFontResourceEx(path, Platform::FR_PRIVATE, nullptr);
}

} // namespace Zorvik::Graphics
