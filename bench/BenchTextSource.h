#pragma once

#include "Zorvik/SkinEngine/CTextSource.h"

// Where a bench's script text stands: a file of that name, from its first line; benches report no
// place of their own.
inline Zorvik::AppEngine::CTextSource BenchSource(const char* file)
{
    Zorvik::AppEngine::CTextSource source;
    source.file = file;
    source.line = 1;
    return source;
}
