/*
 * Keeps a zero-terminated byte string in m_chars, whose count is the length plus one for the
 * terminator. An empty string has count 0 or 1, and GetString then gives a static empty text
 * instead of the storage. Assignments and appends end in SetText and AppendBytes, which copy the
 * source first when it lies in this string's own block. ReplaceAll and Attach instead hand a
 * finished block to m_chars. Lengths stay below INT_MAX so that the count with the terminator
 * still fits an int.
 */
#include "Zorvik/Core/CCharString.h"

#include "Zorvik/CoreUtilities/CClassicLocaleScope.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace Zorvik::Core {

namespace {

const char kEmptyText[1] = {'\0'};

// Capped at INT_MAX - 1 so that adding the terminator cannot overflow.
int TextLength(const char* text)
{
    const size_t length = std::strlen(text);
    return length > INT_MAX - 1 ? INT_MAX - 1 : static_cast<int>(length);
}

} // namespace

CCharString::CCharString(const char* text)
{
    if (text != nullptr)
        SetText(text, TextLength(text), true);
}

CCharString::CCharString(const CCharString& other)
{
    if (other.m_chars.GetCount() > 0)
        SetText(other.GetString(), other.GetLength(), true);
}

CCharString::CCharString(CCharString&& other) noexcept : m_chars(std::move(other.m_chars)) {}

// With takeOwnership the block itself becomes the storage; otherwise its text is copied and the
// caller keeps the block.
CCharString::CCharString(char* block, bool takeOwnership)
{
    if (takeOwnership)
        Attach(block);
    else if (block != nullptr)
        SetText(block, TextLength(block), true);
}

CCharString::~CCharString() = default;

CCharString& CCharString::operator=(const char* text)
{
    Assign(text, true);
    return *this;
}

CCharString& CCharString::operator=(const CCharString& other)
{
    Assign(other, true);
    return *this;
}

CCharString& CCharString::operator=(CCharString&& other) noexcept
{
    m_chars = std::move(other.m_chars);
    return *this;
}

void CCharString::Assign(const char* text, bool allowShrink)
{
    if (text == nullptr) {
        m_chars.Resize(0, true);
        return;
    }
    SetText(text, TextLength(text), allowShrink);
}

void CCharString::Assign(const CCharString& other, bool allowShrink)
{
    if (&other == this)
        return;
    if (other.m_chars.GetCount() <= 0) {
        m_chars.Resize(0, true);
        return;
    }
    SetText(other.GetString(), other.GetLength(), allowShrink);
}

void CCharString::Append(const char* text, bool allowShrink)
{
    if (text == nullptr || *text == '\0')
        return;
    AppendBytes(text, TextLength(text), allowShrink);
}

// Appending a string to itself works, since AppendBytes notices that the bytes lie in its own
// block.
void CCharString::Append(const CCharString& other, bool allowShrink)
{
    AppendBytes(other.GetString(), other.GetLength(), allowShrink);
}

void CCharString::Append(const char* text, int n, bool allowShrink)
{
    if (text == nullptr || n < 0)
        return;
    // Takes at most n bytes and stops at an earlier terminator, so text needs no terminator when
    // it has n bytes.
    AppendBytes(text, static_cast<int>(strnlen(text, static_cast<size_t>(n))), allowShrink);
}

void CCharString::Insert(const char* text, int position)
{
    const int length = GetLength();
    if (text == nullptr || position < 0 || position > length)
        return;
    // Resizing may move the block and the shift below would overwrite text, so a copy is inserted
    // instead. The copy has its own storage, which ends the recursion.
    if (HoldsPointer(text)) {
        const CCharString copy(text);
        Insert(copy.GetString(), position);
        return;
    }
    const int added = TextLength(text);
    if (added == 0)
        return;
    m_chars.Resize(length + added + 1, false);
    char* data = m_chars.GetData();
    // The ranges may overlap, hence memmove. Inserting "cd" at 2 in "abef" moves "ef" to index 4,
    // puts "cd" at 2 and the terminator at 6. The old terminator is not moved, because a string
    // with count 0 has none.
    std::memmove(data + position + added, data + position, static_cast<size_t>(length - position));
    std::memcpy(data + position, text, static_cast<size_t>(added));
    data[length + added] = '\0';
}

void CCharString::Attach(char* block)
{
    if (block == nullptr) {
        m_chars.Resize(0, true);
        return;
    }
    // The block must be zero-terminated; its measured size serves as both count and capacity.
    const int count = TextLength(block) + 1;
    m_chars.AttachStorage(block, count, count);
}

char* CCharString::Detach()
{
    // A cleared string may still hold its old block: hand it out as an empty text.
    if (m_chars.GetCount() <= 0 && m_chars.GetData() != nullptr)
        m_chars.GetData()[0] = '\0';
    return m_chars.DetachStorage();
}

// The caller owns the result and releases it with delete[]; an empty string gives a block holding
// just the terminator.
char* CCharString::Duplicate() const
{
    const int length = GetLength();
    char* copy = new char[static_cast<size_t>(length) + 1];
    std::memcpy(copy, GetString(), static_cast<size_t>(length) + 1);
    return copy;
}

// Never null for an empty string. The pointer into the storage holds until the string is next
// changed.
const char* CCharString::GetString() const
{
    return m_chars.GetCount() < 2 ? kEmptyText : m_chars.GetData();
}

int CCharString::GetLength() const
{
    return m_chars.GetCount() <= 0 ? 0 : m_chars.GetCount() - 1;
}

const char* CCharString::GetStringFrom(int index) const
{
    // An index equal to the length is accepted and gives the empty tail.
    if (index < 0 || index > GetLength())
        return kEmptyText;
    return GetString() + index;
}

void CCharString::Clear(bool allowShrink)
{
    m_chars.Resize(0, allowShrink);
}

void CCharString::Truncate(int n, bool allowShrink)
{
    if (n < 0)
        n = 0;
    if (n >= GetLength())
        return;
    // Can only shorten: "abcdef" cut to 2 gets its terminator at index 2 and count 3.
    m_chars.GetData()[n] = '\0';
    m_chars.Resize(n + 1, allowShrink);
}

// Gains room by raising the count and then lowering it without shrinking. For "abc" and n 10 the
// count goes from 4 to 11 and back to 4. An n below the length is raised to it, so no text is
// lost.
void CCharString::Reserve(int n, bool allowShrink)
{
    const int length = GetLength();
    const int characters = n > length ? n : length;
    const int count = length + 1;
    if (m_chars.GetCount() <= 0) {
        m_chars.Resize(characters + 1, allowShrink);
        // A string with count 0 has no terminator, and it ends with count 1 here, so one must be
        // written.
        m_chars.GetData()[0] = '\0';
    } else {
        m_chars.Resize(characters + 1, allowShrink);
    }
    m_chars.Resize(count, false);
}

bool CCharString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool formatted = FormatArgs(format, args);
    va_end(args);
    return formatted;
}

bool CCharString::FormatArgs(const char* format, va_list args)
{
    if (format == nullptr) {
        Clear(false);
        return false;
    }
    // Formatted into a separate buffer first: arguments may point into this string's text.
    char small[256];
    char* large = nullptr;
    const char* result = small;
    int length;
    {
        // This block ends the locale scope before the result is stored, so it covers just the
        // formatting.
        const CoreUtilities::CClassicLocaleScope classic;
        va_list measure;
        // Each vsnprintf uses up its argument list, so both passes work on copies of args.
        va_copy(measure, args);
        length = std::vsnprintf(small, sizeof small, format, measure);
        va_end(measure);
        // The first pass returns the full length even when the text is cut off. A result of 300
        // does not fit the 256 bytes, so 301 are allocated and formatting runs again; 255 still
        // fits with its terminator.
        if (length >= static_cast<int>(sizeof small) && length < INT_MAX) {
            large = new char[static_cast<size_t>(length) + 1];
            va_list again;
            va_copy(again, args);
            length = std::vsnprintf(large, static_cast<size_t>(length) + 1, format, again);
            va_end(again);
            result = large;
        }
    }
    // A negative length reports a formatting error; the string is then emptied and false returned.
    const bool formatted = length >= 0 && length < INT_MAX;
    if (formatted)
        SetText(result, length, false);
    else
        Clear(false);
    delete[] large;
    return formatted;
}

bool CCharString::operator==(const char* text) const
{
    // A null text compares equal to an empty string.
    return std::strcmp(GetString(), text != nullptr ? text : kEmptyText) == 0;
}

bool CCharString::operator==(const CCharString& other) const
{
    return GetLength() == other.GetLength() && std::strcmp(GetString(), other.GetString()) == 0;
}

bool CCharString::operator<(const CCharString& other) const
{
    return std::strcmp(GetString(), other.GetString()) < 0;
}

int CCharString::Find(char ch, int start) const
{
    if (start < 0)
        start = 0;
    if (start > GetLength())
        return -1;
    const char* text = GetString();
    // The + 1 includes the terminator, so searching for '\0' gives the length.
    const void* found = std::memchr(text + start, ch, static_cast<size_t>(GetLength() - start) + 1);
    return found != nullptr ? static_cast<int>(static_cast<const char*>(found) - text) : -1;
}

int CCharString::Find(const char* pattern, int start) const
{
    if (start < 0)
        start = 0;
    // A start at the length finds nothing, even for an empty pattern.
    if (pattern == nullptr || start >= GetLength())
        return -1;
    const char* text = GetString();
    const char* found = std::strstr(text + start, pattern);
    return found != nullptr ? static_cast<int>(found - text) : -1;
}

int CCharString::ReverseFind(char ch, int start) const
{
    const int length = GetLength();
    // A start outside the text means the terminator's position, so the whole string is searched
    // backwards.
    const int last = start < 0 || start > length ? length : start;
    const char* text = GetString();
    for (int i = last; i >= 0; --i) {
        if (text[i] == ch)
            return i;
    }
    return -1;
}

int CCharString::CountOccurrences(const char* pattern) const
{
    // An empty pattern would match without ever advancing the loop below.
    if (pattern == nullptr || *pattern == '\0')
        return 0;
    const size_t patternLength = std::strlen(pattern);
    int count = 0;
    // Continues behind each match, so matches do not overlap: "aa" occurs once in "aaa".
    for (const char* found = std::strstr(GetString(), pattern); found != nullptr;
         found = std::strstr(found + patternLength, pattern))
        ++count;
    return count;
}

// Counts the matches first, so the result is built in one block of exact size. This string is not
// changed until that block is attached, so pattern and replacement may point into it.
int CCharString::ReplaceAll(const char* pattern, const char* replacement)
{
    const int occurrences = CountOccurrences(pattern);
    if (occurrences == 0)
        return 0;
    if (replacement == nullptr)
        replacement = kEmptyText;
    const long long patternLength = static_cast<long long>(std::strlen(pattern));
    const long long replacementLength = static_cast<long long>(std::strlen(replacement));
    // Replacing "-" by "--" in "a-b-c" gives 5 + 2 * (2 - 1) = 7. A result too long for an int
    // count returns 0 and leaves the text unchanged.
    const long long newLength = GetLength() + occurrences * (replacementLength - patternLength);
    if (newLength >= INT_MAX)
        return 0;
    if (newLength == 0) {
        m_chars.Resize(0, true);
        return occurrences;
    }
    char* block = new char[static_cast<size_t>(newLength) + 1];
    char* out = block;
    const char* text = GetString();
    const char* end = text + GetLength();
    const char* scan = text;
    for (const char* found = std::strstr(scan, pattern); found != nullptr;
         found = scan < end ? std::strstr(scan, pattern) : nullptr) {
        std::memcpy(out, scan, static_cast<size_t>(found - scan));
        out += found - scan;
        std::memcpy(out, replacement, static_cast<size_t>(replacementLength));
        out += replacementLength;
        scan = found + patternLength;
    }
    // Copies the rest behind the last match, together with the terminator.
    std::memcpy(out, scan, static_cast<size_t>(end - scan) + 1);
    const int count = static_cast<int>(newLength) + 1;
    m_chars.AttachStorage(block, count, count);
    return occurrences;
}

// Both ends are inclusive: 1 to 3 of "abcdef" gives "bcd". A negative or too large last means the
// end of the source, and the source may be this string.
void CCharString::AssignSubString(const CCharString& source, int first, int last, bool allowShrink)
{
    const int sourceLength = source.GetLength();
    if (first < 0)
        first = 0;
    if (first >= sourceLength) {
        m_chars.Resize(0, true);
        return;
    }
    if (last < 0 || last >= sourceLength)
        last = sourceLength - 1;
    if (last < first) {
        m_chars.Resize(0, allowShrink);
        return;
    }
    SetText(source.GetString() + first, last - first + 1, allowShrink);
}

void CCharString::GetSubString(int first, int last, CCharString& output) const
{
    output.AssignSubString(*this, first, last, false);
}

void CCharString::AssignLeft(const CCharString& source, int n, bool allowShrink)
{
    if (n <= 0) {
        m_chars.Resize(0, true);
        return;
    }
    const int length = source.GetLength();
    SetText(source.GetString(), n < length ? n : length, allowShrink);
}

bool CCharString::ToDouble(double& value) const
{
    return CoreUtilities::StrToDouble(GetString(), value) > 0;
}

bool CCharString::ToInt(int& value, int base) const
{
    return CoreUtilities::StrToInt(GetString(), value, base) > 0;
}

// Changes the ASCII letters A to Z and leaves other bytes alone, whatever the locale.
void CCharString::MakeLower()
{
    char* data = m_chars.GetData();
    for (int i = 0; i < GetLength(); ++i) {
        if (data[i] >= 'A' && data[i] <= 'Z')
            data[i] = static_cast<char>(data[i] - 'A' + 'a');
    }
}

// Compares with the capacity, not the count, because text may lie in the unused part of the block,
// which a reallocation would free as well.
bool CCharString::HoldsPointer(const char* text) const
{
    const char* data = m_chars.GetData();
    return data != nullptr && text >= data && text < data + m_chars.GetCapacity();
}

// Copies exactly length bytes and adds the terminator itself, so text may be a piece from the
// middle of a longer string.
void CCharString::SetText(const char* text, int length, bool allowShrink)
{
    if (HoldsPointer(text)) {
        // A reallocation would free the text before it is copied.
        CCharString copy;
        copy.SetText(text, length, true);
        SetText(copy.GetString(), length, allowShrink);
        return;
    }
    m_chars.Resize(length + 1, allowShrink);
    char* data = m_chars.GetData();
    std::memcpy(data, text, static_cast<size_t>(length));
    data[length] = '\0';
}

void CCharString::AppendBytes(const char* text, int length, bool allowShrink)
{
    if (HoldsPointer(text)) {
        CCharString copy;
        copy.SetText(text, length, true);
        AppendBytes(copy.GetString(), length, allowShrink);
        return;
    }
    const int oldLength = GetLength();
    // Summed in 64 bits; an append that would reach INT_MAX is dropped and the string stays as it
    // was.
    const long long total = static_cast<long long>(oldLength) + length;
    if (total >= INT_MAX)
        return;
    m_chars.Resize(static_cast<int>(total) + 1, allowShrink);
    char* data = m_chars.GetData();
    std::memcpy(data + oldLength, text, static_cast<size_t>(length));
    data[total] = '\0';
}

} // namespace Zorvik::Core
