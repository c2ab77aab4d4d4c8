#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Zorvik::CoreUtilities {

inline constexpr std::uint64_t kTextHashOffsetBasis = 0xcbf29ce484222325ULL;
inline constexpr std::uint64_t kTextHashPrime = 0x100000001b3ULL;

// The framework's text hash: 64-bit FNV-1a over the bytes. A null text hashes like "".
std::uint64_t HashText(const char* text);

// The same hash over a text of known length (without a zero byte), inline for lookups.
inline std::uint64_t HashText(std::string_view text)
{
    std::uint64_t hash = kTextHashOffsetBasis;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * kTextHashPrime;
    return hash;
}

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
    std::size_t operator()(std::string_view text) const { return std::size_t(HashText(text)); }
};

// Equal when the bytes are equal; a null text equals only a null text.
struct CCharEquals {
    bool operator()(const char* a, const char* b) const;
};

} // namespace Zorvik::CoreUtilities
