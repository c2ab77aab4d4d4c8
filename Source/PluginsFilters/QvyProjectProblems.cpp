#include "PluginsFilters/QvyProjectProblems.h"

using Zorvik::Core::CCharString;

namespace PluginsFilters {

namespace {

bool IsOpen(const CCharString* problem)
{
    return problem != nullptr && problem->GetLength() == 0;
}

void AppendQuoted(CCharString& text, const char* value)
{
    text.Append("\"");
    text.Append(value != nullptr ? value : "");
    text.Append("\"");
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
    text.Append(" (allowed: ");
    text.Append(allowed);
    text.Append(")");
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
    text.Append(" (allowed: ");
    text.Append(allowed);
    text.Append(")");
    *problem = text;
}

void NoteProblem(CCharString* problem, const char* text)
{
    if (IsOpen(problem))
        *problem = text;
}

} // namespace PluginsFilters
