#pragma once

#include "Zorvik/Core/CExpGrowthStrategy.h"
#include "Zorvik/Core/TDynamicVector.h"
#include "Zorvik/Core/TMemoryCopier.h"

#include <cstdarg>

namespace Zorvik::Core {

// The framework's 8-bit, zero-terminated text with value semantics.
//
// Storage: the vector's count is the number of characters plus the terminating zero (0 for
// a string that never held text), its capacity follows CExpGrowthStrategy. Operations that
// take allowShrink let the storage shrink when the count falls below two thirds of the
// capacity. Read accessors never allocate: an empty string answers a shared empty text.
// Every operation accepts this string's own text (or a part of it) as its argument.
class CCharString {
public:
    using CharVector = TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>>;

    CCharString(const char* text = nullptr);
    CCharString(const CCharString& other);
    CCharString(CCharString&& other) noexcept;
    // block must be array-allocated when takeOwnership is true; it then becomes the storage.
    CCharString(char* block, bool takeOwnership);
    ~CCharString();

    CCharString& operator=(const char* text);
    CCharString& operator=(const CCharString& other);
    CCharString& operator=(CCharString&& other) noexcept;

    // A null text empties the string (count 0) and frees the storage.
    void Assign(const char* text, bool allowShrink = true);
    void Assign(const CCharString& other, bool allowShrink = true);

    // Null or empty texts change nothing.
    void Append(const char* text, bool allowShrink = false);
    void Append(const CCharString& other, bool allowShrink = false);
    // Appends n bytes of text (fewer when the text ends before); n < 0 or a null text do nothing.
    void Append(const char* text, int n, bool allowShrink = false);
    // Inserts before the character at position (position == length appends); null text or a
    // position outside 0..length do nothing.
    void Insert(const char* text, int position);

    // Takes an array-allocated block as storage (null frees the storage).
    void Attach(char* block);
    // Hands the storage to the caller (array delete); null when there is none.
    char* Detach();
    // Returns an array-allocated copy of the text with its zero; the caller owns it.
    char* Duplicate() const;

    const char* GetString() const;
    int GetLength() const;
    // Text from index on; the empty text outside 0..length.
    const char* GetStringFrom(int index) const;

    void Clear(bool allowShrink = false);
    // Keeps the first n characters (n < 0 counts as 0).
    void Truncate(int n, bool allowShrink = false);
    // Makes the capacity hold at least n characters and the zero; the text stays as it is.
    void Reserve(int n, bool allowShrink = false);

    // printf-style formatting with numbers in the classic locale; the result replaces the text
    // and the storage grows to hold it. Returns false (text emptied) when formatting fails.
    bool Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool FormatArgs(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    bool operator==(const char* text) const;
    bool operator==(const CCharString& other) const;
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator!=(const CCharString& other) const { return !(*this == other); }
    // Byte-wise order, bytes compared as unsigned values.
    bool operator<(const CCharString& other) const;

    // First index >= start holding ch, the terminator included; -1 when none.
    int Find(char ch, int start = 0) const;
    // First occurrence of pattern at or after start (an empty pattern is found at start);
    // -1 when none or when start >= length.
    int Find(const char* pattern, int start = 0) const;
    // Last index <= start holding ch (start < 0 or past the length means the whole text).
    int ReverseFind(char ch, int start = -1) const;
    // Non-overlapping occurrences from left to right; 0 for a null or empty pattern.
    int CountOccurrences(const char* pattern) const;
    // Replaces every non-overlapping occurrence; returns how many were replaced.
    int ReplaceAll(const char* pattern, const char* replacement);

    // This string = source characters first..last (last -1 or past the end: to the end).
    void AssignSubString(const CCharString& source, int first, int last, bool allowShrink = true);
    void GetSubString(int first, int last, CCharString& output) const;
    // This string = the first n characters of source.
    void AssignLeft(const CCharString& source, int n, bool allowShrink = true);

    // Parse in the classic locale; true when at least one character was consumed.
    bool ToDouble(double& value) const;
    bool ToInt(int& value, int base = 10) const;

    // Folds A-Z to lower case in place.
    void MakeLower();

    int GetCapacity() const { return m_chars.GetCapacity(); }
    // The count of the storage: the length plus the terminator, 0 when never assigned.
    int GetStorageCount() const { return m_chars.GetCount(); }

private:
    bool HoldsPointer(const char* text) const;
    void SetText(const char* text, int length, bool allowShrink);
    void AppendBytes(const char* text, int length, bool allowShrink);

    CharVector m_chars;
};

} // namespace Zorvik::Core
