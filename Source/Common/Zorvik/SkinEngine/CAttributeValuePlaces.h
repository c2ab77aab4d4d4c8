#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/SkinEngine/CTextSource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Zorvik::AppEngine {

// The places in its file of each character of an attribute's value. The XML reader tells only
// where an element's start tag ends, and hands on the value with its references replaced and
// its line ends and tabs turned into spaces: a message about a character of the value (a
// script's error) finds it here, in the file's text read again. The work is done only for a
// message actually made; skins load without it.
class CAttributeValuePlaces {
public:
    // Reads the source's file and finds the attribute in the start tag that ends at the source's
    // place; nothing is found for a skin given as text, a file changed meanwhile or a value
    // written with an entity of a document type.
    explicit CAttributeValuePlaces(const CTextSource& source);

    // The XML reader reports a raw '<' inside an attribute value at the end of the start tag that
    // holds it, lines below it maybe: the place (line and column, as the reader counts them) of
    // the first such '<' of the tag of the text that ends at line:column. False, the place as
    // it was, when that tag holds none.
    static bool FindRawLessThanOfTag(const std::string& text, std::uint64_t& line, std::uint64_t& column);

    bool IsFound() const { return m_found; }
    // The value as the reader gave it.
    const std::string& GetValue() const { return m_value; }
    // "look.xml(12:7)": the place of the value's byte at offset (a byte past the end: the
    // closing quote); the element's place when the value was not found.
    Core::CCharString DescribeByte(std::size_t offset) const;

private:
    struct CPlace {
        std::uint64_t line;
        std::uint64_t column;
    };

    bool Find(const std::string& text);
    bool Decode(const std::string& text, std::size_t start, std::size_t end, CPlace place);

    const CTextSource m_source;
    bool m_found = false;
    std::string m_value;
    // One per byte of the value, then the closing quote's.
    std::vector<CPlace> m_places;
};

} // namespace Zorvik::AppEngine
