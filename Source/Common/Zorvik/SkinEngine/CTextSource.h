#pragma once

#include "Zorvik/Core/CCharString.h"

#include <cstdint>
#include <string>

namespace Zorvik::AppEngine {

// Where a text that an element of a skin hands on (a script) stands in the skin: the value of
// one of the element's attributes, or a whole file. Kept with the text, so that a message made
// later about one of its characters can name that character's place in the file.
struct CTextSource {
    // The file read; empty for a skin given as text.
    std::string file;
    // The file as the skin's messages name it: relative to the skin's folder when inside it.
    std::string shownFile;
    // The element's place as the reader gave it, where its start tag ends; 0 for a whole file.
    std::uint64_t line = 0;
    std::uint64_t column = 0;
    // The attribute that holds the text; empty when the text is the whole file.
    std::string attribute;
};

// "look.xml(12:7)", the form every message of a skin names its place in; "skin text" stands for
// the file of a skin given as text.
Core::CCharString DescribeSkinPlace(const char* shownFile, std::uint64_t line, std::uint64_t column);

} // namespace Zorvik::AppEngine
