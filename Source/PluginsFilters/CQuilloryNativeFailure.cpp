/*
 * Composes the line about a native module's first failure in a fixed buffer, while an atomic state
 * picks the one writer and tells readers when the text is whole.
 */
#include "PluginsFilters/CQuilloryNativeFailure.h"

#include <cstring>

namespace PluginsFilters {

namespace {

// Appends the text at the position, as far as the buffer's room goes; the text stays terminated.
template <std::size_t N>
void AppendBounded(char (&buffer)[N], std::size_t& length, const char* text)
{
    // One place is kept for the terminator: a buffer of 8 takes at most 7 characters. A null text
    // adds nothing.
    for (; text != nullptr && *text != '\0' && length + 1 < N; ++text)
        buffer[length++] = *text;
    buffer[length] = '\0';
}

} // namespace

bool CQuilloryNativeFailure::Record(const char* modulePath, const char* entry, const char* reason,
                                    bool threadEnded) noexcept
{
    int expected = kNone;
    // A later caller finds the state past kNone and leaves before it touches the text.
    if (!m_state.compare_exchange_strong(expected, kRecording, std::memory_order_acq_rel))
        return false;
    std::size_t length = 0;
    AppendBounded(m_text, length, "Error: The native module ");
    AppendBounded(m_text, length, modulePath);
    if (threadEnded)
    {
        AppendBounded(m_text, length, " ended the thread it was called on in ");
        AppendBounded(m_text, length, entry);
    }
    else
    {
        AppendBounded(m_text, length, " threw in ");
        AppendBounded(m_text, length, entry);
        AppendBounded(m_text, length, ": ");
        AppendBounded(m_text, length, reason != nullptr ? reason : "an unknown exception");
    }
    // Pairs with the acquire in GetText: whoever sees kKept sees the finished line too.
    m_state.store(kKept, std::memory_order_release);
    return true;
}

const char* CQuilloryNativeFailure::GetText() const
{
    return m_state.load(std::memory_order_acquire) == kKept ? m_text : "";
}

} // namespace PluginsFilters
