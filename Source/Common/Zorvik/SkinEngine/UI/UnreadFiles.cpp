#include "Zorvik/SkinEngine/UI/UnreadFiles.h"

#include "Platform/System/RegularFiles.h"

namespace Zorvik::AppEngine {

Core::CCharString TellWhyFileUnread(const char* path, std::size_t maxBytes)
{
    Core::CCharString reason;
    switch (Platform::ProbeRegularFile(path, maxBytes)) {
    case Platform::EFileReading::kNotRegular: reason = "not a regular file"; break;
    case Platform::EFileReading::kTooLarge: reason.Format("file larger than %zu bytes", maxBytes); break;
    default: break;
    }
    return reason;
}

} // namespace Zorvik::AppEngine
