/*
 * Turns played skin elements back into XML text. The base parser sees each start and end tag
 * first, and what it leaves unhandled is appended to one growing text, which GetText exposes.
 * Start and end tags are written independently, with no stack of open elements, so the text nests
 * correctly only as far as the calls do.
 */
#include "Zorvik/SkinEngine/CSkinParserToXmlString.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Serialization/TextEncoders.h"

#include <memory>

namespace Zorvik::AppEngine {

bool CSkinParserToXmlString::ExecuteStartElementCommand(const char* name,
                                                        const Containers::IConstNamedAttributes& attributes,
                                                        bool& handled)
{
    // The base class must run first: it sets handled, which decides whether the tag is written at
    // all.
    const bool result = CSkinParser::ExecuteStartElementCommand(name, attributes, handled);
    if (!handled) {
        m_text.Append("<");
        m_text.Append(name);
        std::unique_ptr<Containers::IConstValueIterator<const char*>> names(attributes.BuildNamesIterator());
        std::unique_ptr<Containers::IConstValueIterator<const char*>> values(attributes.BuildValuesIterator());
        // Names and values come from two iterators moved in step. Only the names are tested for
        // the end, so both must list the same attributes in the same order.
        for (names->MoveToBegin(), values->MoveToBegin(); !names->IsAtEnd(); names->MoveNext(), values->MoveNext()) {
            // Escaping keeps a value such as a&b from breaking the tag. The escaped copy is a new
            // array, freed at the end of each pass.
            std::unique_ptr<char[]> escaped(Serialization::EscapeXmlText(values->GetValue()));
            m_text.Append(" ");
            m_text.Append(names->GetValue());
            m_text.Append("=\"");
            m_text.Append(escaped.get());
            m_text.Append("\"");
        }
        m_text.Append(">\n");
    }
    // Set even for an element no command knew, so the caller sees it as dealt with. The result is
    // still the base class's.
    handled = true;
    return result;
}

bool CSkinParserToXmlString::ExecuteEndElementCommand(const char* name, bool& handled)
{
    const bool result = CSkinParser::ExecuteEndElementCommand(name, handled);
    if (handled)
        return result;
    // Here the base result is dropped: an end tag that is written counts as a success.
    m_text.Append("</");
    m_text.Append(name);
    m_text.Append(">\n");
    handled = true;
    return true;
}

} // namespace Zorvik::AppEngine
