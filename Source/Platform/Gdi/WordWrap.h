#pragma once

#include <functional>
#include <string>
#include <vector>

// Breaking a text into the lines that are drawn of it.
namespace Platform {

// The text's own lines (its line breaks count), each broken at spaces before it grows wider
// than the width, as measure gives a line's width. A word wider than the width keeps a line of
// its own. An empty text has no line.
std::vector<std::string> WrapWords(const std::string& text, double width,
                                   const std::function<double(const std::string&)>& measure);

} // namespace Platform
