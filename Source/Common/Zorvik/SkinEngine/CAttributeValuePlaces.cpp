#include "Zorvik/SkinEngine/CAttributeValuePlaces.h"

#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/CXMLNamedAttributes.h"

#include <cstdlib>
#include <string>

namespace Zorvik::AppEngine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A byte that starts a character; the reader counts columns in UTF-16 units, so a character
// beyond them (four bytes in UTF-8) takes two columns.
int ColumnsOf(unsigned char byte)
{
    if ((byte & 0xC0) == 0x80)
        return 0;
    return byte >= 0xF0 ? 2 : 1;
}

// Moves the place over text[from, to), line ends counted as the reader counts them ("\r\n"
// one end).
void Advance(const std::string& text, std::size_t from, std::size_t to, std::uint64_t& line, std::uint64_t& column)
{
    for (std::size_t i = from; i < to; ++i) {
        const char c = text[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (c != '\r') {
            column += static_cast<std::uint64_t>(ColumnsOf(static_cast<unsigned char>(c)));
        }
    }
}

// The offset of the byte at line:column, or the end of that line when it is shorter.
std::size_t FindOffset(const std::string& text, std::uint64_t line, std::uint64_t column)
{
    std::uint64_t atLine = 1;
    std::uint64_t atColumn = 1;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (atLine > line || (atLine == line && atColumn >= column))
            break;
        Advance(text, i, i + 1, atLine, atColumn);
    }
    return i;
}

// What a reference ("lt", "#10", "#x41") stands for; false for a name a document type defines.
bool ResolveReference(const std::string& name, std::string& replacement)
{
    static const struct {
        const char* name;
        char character;
    } kPredefined[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    for (const auto& entity : kPredefined) {
        if (name == entity.name) {
            replacement = entity.character;
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#')
        return false;
    const bool hex = name[1] == 'x';
    const std::string digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8)
        return false;
    char* end = nullptr;
    const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    if (*end != '\0' || code > 0x10FFFF)
        return false;
    // In the reader's own form, UTF-16, then as the reader hands values on.
    XMLCh units[3] = {static_cast<XMLCh>(code), 0, 0};
    if (code >= 0x10000) {
        units[0] = static_cast<XMLCh>(0xD800 + ((code - 0x10000) >> 10));
        units[1] = static_cast<XMLCh>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
    TranscodeXMLText(units, replacement);
    return code != 0;
}

} // namespace

CAttributeValuePlaces::CAttributeValuePlaces(const CTextSource& source) : m_source(source)
{
    std::string text;
    if (!source.file.empty() && !source.attribute.empty() && CSkinParser::ReadBoundedFile(source.file.c_str(), text))
        m_found = Find(text);
    if (!m_found) {
        m_value.clear();
        m_places.clear();
    }
}

// The start tag is the last '<' before the place where it ends: an attribute value holds none.
bool CAttributeValuePlaces::Find(const std::string& text)
{
    const std::size_t end = FindOffset(text, m_source.line, m_source.column);
    if (end == 0)
        return false;
    const std::size_t open = text.rfind('<', end - 1);
    if (open == std::string::npos)
        return false;
    std::size_t i = open + 1;
    while (i < end && !IsSpace(text[i]) && text[i] != '/' && text[i] != '>')
        ++i;
    while (i < end) {
        while (i < end && IsSpace(text[i]))
            ++i;
        const std::size_t nameStart = i;
        while (i < end && !IsSpace(text[i]) && text[i] != '=' && text[i] != '/' && text[i] != '>')
            ++i;
        const std::string name = text.substr(nameStart, i - nameStart);
        while (i < end && IsSpace(text[i]))
            ++i;
        if (name.empty() || i >= end || text[i] != '=')
            return false;
        ++i;
        while (i < end && IsSpace(text[i]))
            ++i;
        if (i >= end || (text[i] != '"' && text[i] != '\''))
            return false;
        const std::size_t valueStart = i + 1;
        const std::size_t valueEnd = text.find(text[i], valueStart);
        if (valueEnd == std::string::npos || valueEnd >= end)
            return false;
        if (name == m_source.attribute) {
            CPlace place{1, 1};
            Advance(text, 0, valueStart, place.line, place.column);
            return Decode(text, valueStart, valueEnd, place);
        }
        i = valueEnd + 1;
    }
    return false;
}

// As the reader does: a reference stands for its character, a line end ("\r\n" one) or a tab
// for a space.
bool CAttributeValuePlaces::Decode(const std::string& text, std::size_t start, std::size_t end, CPlace place)
{
    std::string replacement;
    for (std::size_t i = start; i < end;) {
        std::size_t next = i + 1;
        if (text[i] == '&') {
            const std::size_t close = text.find(';', i);
            if (close == std::string::npos || close >= end || !ResolveReference(text.substr(i + 1, close - i - 1), replacement))
                return false;
            next = close + 1;
        } else if (IsSpace(text[i])) {
            replacement.assign(1, ' ');
            if (text[i] == '\r' && next < end && text[next] == '\n')
                ++next;
        } else {
            replacement.assign(1, text[i]);
        }
        m_value += replacement;
        m_places.insert(m_places.end(), replacement.size(), place);
        Advance(text, i, next, place.line, place.column);
        i = next;
    }
    m_places.push_back(place);
    return true;
}

namespace {

// The offset after the first occurrence of the closing text from "from" on; the text's end
// when there is none.
std::size_t SkipPast(const std::string& text, std::size_t from, const char* closing)
{
    const std::size_t found = text.find(closing, from);
    return found == std::string::npos ? text.size() : found + std::char_traits<char>::length(closing);
}

} // namespace

bool CAttributeValuePlaces::FindRawLessThanOfTag(const std::string& text, std::uint64_t& line, std::uint64_t& column)
{
    const std::size_t end = FindOffset(text, line, column);
    // Read as the reader reads it: markup that is not a tag (comments, sections of character
    // data, instructions, declarations) may hold any '<'.
    std::size_t rawLessThan = std::string::npos;
    char quote = 0;
    bool inTag = false;
    for (std::size_t i = 0; i < end;) {
        const char c = text[i];
        if (inTag) {
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
                else if (c == '<' && rawLessThan == std::string::npos)
                    rawLessThan = i;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                inTag = false;
            }
            ++i;
            continue;
        }
        if (c != '<') {
            ++i;
        } else if (text.compare(i, 4, "<!--") == 0) {
            i = SkipPast(text, i + 4, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = SkipPast(text, i + 9, "]]>");
        } else if (text.compare(i, 2, "<?") == 0) {
            i = SkipPast(text, i + 2, "?>");
        } else if (text.compare(i, 2, "<!") == 0) {
            i = SkipPast(text, i + 2, ">");
        } else {
            // A new tag: what the tags before it held is no longer the question.
            inTag = true;
            rawLessThan = std::string::npos;
            ++i;
        }
    }
    if (rawLessThan == std::string::npos)
        return false;
    line = 1;
    column = 1;
    Advance(text, 0, rawLessThan, line, column);
    return true;
}

Core::CCharString CAttributeValuePlaces::DescribeByte(std::size_t offset) const
{
    const CPlace place = m_places.empty() ? CPlace{m_source.line, m_source.column}
                                          : m_places[offset < m_places.size() ? offset : m_places.size() - 1];
    return DescribeSkinPlace(m_source.shownFile.c_str(), place.line, place.column);
}

} // namespace Zorvik::AppEngine
