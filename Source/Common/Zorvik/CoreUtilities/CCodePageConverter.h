#pragma once

#include <vector>

namespace Zorvik::CoreUtilities {

// Converts texts between code pages through two reusable buffers. The "ANSI" code page (0) is
// UTF-8 on this system, like 65001; other code pages are not supported and give null.
// A returned text stays valid until the next conversion of the same direction.
class CCodePageConverter {
public:
    static constexpr int kAnsiCodePage = 0;
    static constexpr int kUtf8CodePage = 65001;

    CCodePageConverter() = default;
    CCodePageConverter(const CCodePageConverter&) = delete;
    CCodePageConverter& operator=(const CCodePageConverter&) = delete;

    // Null for a null text or an unsupported code page. Invalid UTF-8 sequences become U+FFFD.
    const wchar_t* ToWide(int codePage, const char* text);
    // Null for a null text or an unsupported code page. Characters that are not Unicode scalar
    // values become U+FFFD.
    const char* ToMultiByte(int codePage, const wchar_t* text);

    // Both are the identity on valid UTF-8 and replace invalid sequences, so their result is
    // always valid UTF-8.
    const char* ConvertUtf8ToAnsi(const char* text);
    const char* ConvertAnsiToUtf8(const char* text);
    const char* ConvertWideToAnsi(const wchar_t* text);

private:
    std::vector<wchar_t> m_wide;
    std::vector<char> m_narrow;
};

} // namespace Zorvik::CoreUtilities
