#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Zorvik::AppEngine {

// The element starts and ends of one XML document as the reader gave them, names and values in
// UTF-8, each with the line and column where the reader stood. A skin is read in two passes; the
// second plays the documents the first read whole instead of reading and scanning them again.
// The texts lie end to end in one buffer, so that recording a document allocates little.
class CRecordedXmlDocument {
public:
    struct CEvent {
        bool start;
        std::uint64_t line;
        std::uint64_t column;
        // The element's name in the texts, then a start's attribute names and values in turn.
        std::size_t firstText;
        std::size_t attributeCount;
    };

    // bytes: the document's size, which a parse playing it counts against its bounds.
    explicit CRecordedXmlDocument(std::size_t bytes) : m_bytes(bytes) {}

    void AddStart(const std::string& name, std::uint64_t line, std::uint64_t column);
    // An attribute of the start added last.
    void AddAttribute(const std::string& name, const std::string& value);
    void AddEnd(const std::string& name, std::uint64_t line, std::uint64_t column);
    // Read to its end without a problem of the reader: only then is it worth playing.
    void MarkWhole() { m_whole = true; }

    bool IsWhole() const { return m_whole; }
    std::size_t GetBytes() const { return m_bytes; }
    const std::vector<CEvent>& GetEvents() const { return m_events; }
    const char* GetText(std::size_t index) const { return m_texts.data() + m_textStarts[index]; }

private:
    void AddText(const std::string& text);

    std::size_t m_bytes;
    bool m_whole = false;
    std::vector<CEvent> m_events;
    // Each text followed by its terminating zero.
    std::string m_texts;
    std::vector<std::size_t> m_textStarts;
};

} // namespace Zorvik::AppEngine
