#pragma once

#include "Zorvik/SkinEngine/CTextSource.h"

// A script text whose rows are reported from lineOffset + 1 in the file, as a skin element's
// text; no place of its own is told for it (no shown file).
inline Zorvik::AppEngine::CTextSource SourceAt(const char* file, int lineOffset = 0)
{
    Zorvik::AppEngine::CTextSource source;
    source.file = file;
    source.line = static_cast<std::uint64_t>(lineOffset + 1);
    return source;
}
