/*
 * Composes the message for the first problem met while a packaged project is read. Every Note
 * function first asks IsOpen and returns at once if a message is already there, so callers can
 * report at each level and the earliest, most specific one stays.
 */
#include "PluginsFilters/QvyProjectProblems.h"

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"

using Zorvik::Core::CCharString;

namespace PluginsFilters {

namespace {

// A null pointer is a caller that wants no message; a non-empty text is already taken.
bool IsOpen(const CCharString* problem)
{
    return problem != nullptr && problem->GetLength() == 0;
}

void AppendQuoted(CCharString& text, const char* value)
{
    text.Append("\"");
    // A null value is shown as an empty pair of quotes.
    text.Append(value != nullptr ? value : "");
    text.Append("\"");
}

void AppendAllowed(CCharString& text, const char* allowed)
{
    text.Append(" (allowed: ");
    text.Append(allowed);
    text.Append(")");
}

} // namespace

void NoteMissingElement(CCharString* problem, const char* element)
{
    if (!IsOpen(problem))
        return;
    CCharString text("there is no ");
    AppendQuoted(text, element);
    text.Append(" element");
    *problem = text;
}

void NoteMissingAttribute(CCharString* problem, const char* element, const char* attribute, const char* allowed)
{
    if (!IsOpen(problem))
        return;
    CCharString text;
    AppendQuoted(text, element);
    text.Append(" has no ");
    text.Append(attribute);
    AppendAllowed(text, allowed);
    *problem = text;
}

void NoteWrongAttribute(CCharString* problem, const char* element, const char* attribute, const char* value,
                        const char* detail, const char* allowed)
{
    if (!IsOpen(problem))
        return;
    CCharString text;
    AppendQuoted(text, element);
    text.Append(" has ");
    text.Append(attribute);
    text.Append("=");
    AppendQuoted(text, value);
    if (detail != nullptr) {
        text.Append(", ");
        text.Append(detail);
    }
    AppendAllowed(text, allowed);
    *problem = text;
}

// The reader runs inside ReadObject, so anything it notes comes first and the missing-element note
// is then ignored. Without such a note, any failure is reported as a missing element.
bool ReadProjectElement(const Zorvik::Serialization::IReadDataStream& stream, const char* element,
                        Zorvik::Serialization::IDeSerialize& reader, CCharString* problem)
{
    if (stream.ReadObject(element, reader))
        return true;
    NoteMissingElement(problem, element);
    return false;
}

} // namespace PluginsFilters
