#pragma once

#include <link.h>

#include <cstring>

namespace Zorvik::Tests {

// Whether a shared object whose name holds the text is loaded in this process.
inline bool IsObjectLoaded(const char* text)
{
    struct CSearch {
        const char* text;
        bool found;
    } search{text, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* search = static_cast<CSearch*>(data);
            search->found = search->found || (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, search->text) != nullptr);
            return 0;
        },
        &search);
    return search.found;
}

} // namespace Zorvik::Tests
