#include "Zorvik/AppEngineAngelScript/ScriptThisSubstitution.h"

#include <cstring>

namespace Zorvik::AppEngineAngelScript {

namespace {

bool IsIdentifierCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::string SubstituteThis(const char* code, const char* substitution)
{
    const std::string text = code != nullptr ? code : "";
    if (substitution == nullptr || substitution[0] == '\0')
        return text;
    static const char kThis[] = "this";
    const std::size_t length = sizeof(kThis) - 1;
    std::string result;
    std::size_t copied = 0;
    for (std::size_t found = text.find(kThis); found != std::string::npos; found = text.find(kThis, found + length))
    {
        const bool alone = (found == 0 || !IsIdentifierCharacter(text[found - 1])) &&
                           (found + length == text.size() || !IsIdentifierCharacter(text[found + length]));
        if (!alone)
            continue;
        result.append(text, copied, found - copied);
        result.append(substitution);
        copied = found + length;
    }
    result.append(text, copied, std::string::npos);
    return result;
}

} // namespace Zorvik::AppEngineAngelScript
