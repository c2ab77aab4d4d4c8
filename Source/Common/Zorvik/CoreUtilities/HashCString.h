#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Zorvik::CoreUtilities {

// The framework's text hash: 64-bit FNV-1a over the bytes. A null text hashes like "".
std::uint64_t HashText(const char* text);

// Hash and equality of zero-terminated text keys (Boost.Unordered maps).
struct HashCString {
    std::size_t operator()(const char* text) const { return std::size_t(HashText(text)); }
};

// The same hash for std::string keys, also looked up by text without building a string
// (transparent, for standard unordered maps with std::equal_to<>).
struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(const std::string& text) const { return std::size_t(HashText(text.c_str())); }
    std::size_t operator()(const char* text) const { return std::size_t(HashText(text)); }
};

// Equal when the bytes are equal; a null text equals only a null text.
struct CCharEquals {
    bool operator()(const char* a, const char* b) const;
};

} // namespace Zorvik::CoreUtilities
