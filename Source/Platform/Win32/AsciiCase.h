#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Class and property names compare without regard to ASCII letter case; they are kept
// under their lower-case form.
inline std::string ToLowerAscii(const char* text)
{
    std::string result = text != nullptr ? text : "";
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// Orders names as their lower-case forms would be, without making them: looking a name up
// allocates nothing.
struct CAsciiCaseLess {
    using is_transparent = void;

    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    bool operator()(std::string_view a, std::string_view b) const
    {
        const std::size_t count = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < count; ++i) {
            const auto ca = static_cast<unsigned char>(Lower(a[i]));
            const auto cb = static_cast<unsigned char>(Lower(b[i]));
            if (ca != cb)
                return ca < cb;
        }
        return a.size() < b.size();
    }
};

} // namespace Platform
