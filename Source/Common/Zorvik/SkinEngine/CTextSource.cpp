#include "Zorvik/SkinEngine/CTextSource.h"

namespace Zorvik::AppEngine {

Core::CCharString DescribeSkinPlace(const char* shownFile, std::uint64_t line, std::uint64_t column)
{
    Core::CCharString place;
    // The casts give %d the int it expects, since the line and column are 64-bit.
    place.Format("%s(%d:%d)", shownFile != nullptr && shownFile[0] != '\0' ? shownFile : "skin text",
                 static_cast<int>(line), static_cast<int>(column));
    return place;
}

} // namespace Zorvik::AppEngine
