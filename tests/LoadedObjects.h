#pragma once

#include <fstream>
#include <string>

namespace Zorvik::Tests {

// Whether a shared object whose name holds the text is loaded in this process. Read from the
// process's mappings rather than the loader's list: another thread may be loading a library
// meanwhile, under the loader's own lock, which the thread sanitizer cannot see.
inline bool IsObjectLoaded(const char* text)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos && line.find(text, path) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace Zorvik::Tests
