#include "Zorvik/Serialization/CXmlValuePrinter.h"

#include <cstring>

namespace Zorvik::Serialization {

namespace {

// The parser's own idea of white space: what it skips before an element's first child.
bool IsParserSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsOnlySpace(const char* text)
{
    if (text == nullptr || *text == '\0') {
        return false;
    }
    for (; *text != '\0'; ++text) {
        if (!IsParserSpace(static_cast<unsigned char>(*text))) {
            return false;
        }
    }
    return true;
}

bool HasCarriageReturn(const char* text)
{
    return text != nullptr && std::strchr(text, '\r') != nullptr;
}

// The entity the plain printer writes for c, or null; quotes only matter in attributes.
const char* EntityOf(char c, bool attribute)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return attribute ? "&quot;" : nullptr;
    case '\'': return attribute ? "&apos;" : nullptr;
    default: return nullptr;
    }
}

} // namespace

void CXmlValuePrinter::WriteEscaped(const char* text, bool attribute, bool allAsReferences)
{
    for (const char* p = text; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\r' || (allAsReferences && IsParserSpace(c))) {
            Print("&#%u;", static_cast<unsigned>(c));
        } else if (const char* entity = EntityOf(*p, attribute)) {
            Write(entity);
        } else {
            Putc(*p);
        }
    }
}

bool CXmlValuePrinter::VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* attribute)
{
    const tinyxml2::XMLElement* parent = element.Parent() != nullptr ? element.Parent()->ToElement() : nullptr;
    OpenElement(element.Name(), parent != nullptr ? CompactMode(*parent) : CompactMode(element));
    for (; attribute != nullptr; attribute = attribute->Next()) {
        if (!HasCarriageReturn(attribute->Value())) {
            PushAttribute(attribute->Name(), attribute->Value());
            continue;
        }
        Putc(' ');
        Write(attribute->Name());
        Write("=\"");
        WriteEscaped(attribute->Value(), true, false);
        Putc('"');
    }
    return true;
}

bool CXmlValuePrinter::Visit(const tinyxml2::XMLText& text)
{
    const char* value = text.Value();
    const bool onlySpace = IsOnlySpace(value);
    if (text.CData() || !(onlySpace || HasCarriageReturn(value))) {
        return XMLPrinter::Visit(text);
    }
    // An empty text first: it closes the start tag and tells the printer that the element
    // holds text, so no indentation goes before its end tag.
    PushText("", false);
    WriteEscaped(value, false, onlySpace);
    return true;
}

} // namespace Zorvik::Serialization
