#pragma once

#include "Zorvik/Core/CCharString.h"

#include <cstddef>

namespace Zorvik::AppEngine {

// Why a file a skin names (a picture, a drawing, a font) could not be read, as the skin's report
// tells it after the file's path: "not a regular file" for a FIFO, device or folder, "file
// larger than N bytes" past the bound; empty when the path's status shows nothing in the way
// (the file is missing, or its contents are no picture or font).
Core::CCharString TellWhyFileUnread(const char* path, std::size_t maxBytes);

} // namespace Zorvik::AppEngine
