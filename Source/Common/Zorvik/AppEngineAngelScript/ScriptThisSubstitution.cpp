/*
 * Replaces each standalone "this" in script code and maps a byte offset in the result back to the
 * code. The two functions work as a pair: the mapping needs the offsets SubstituteThis collected,
 * in their ascending order, and the length of the same substitution.
 */
#include "Zorvik/AppEngineAngelScript/ScriptThisSubstitution.h"

#include <cstring>

namespace Zorvik::AppEngineAngelScript {

namespace {

constexpr char kThis[] = "this";
constexpr std::size_t kThisLength = sizeof(kThis) - 1;

bool IsIdentifierCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::string SubstituteThis(const char* code, const char* substitution, std::vector<std::size_t>* replaced)
{
    const std::string text = code != nullptr ? code : "";
    if (substitution == nullptr || substitution[0] == '\0')
        return text;
    const std::size_t length = kThisLength;
    std::string result;
    std::size_t copied = 0;
    for (std::size_t found = text.find(kThis); found != std::string::npos; found = text.find(kThis, found + length))
    {
        const bool alone = (found == 0 || !IsIdentifierCharacter(text[found - 1])) &&
                           (found + length == text.size() || !IsIdentifierCharacter(text[found + length]));
        // The skipped occurrence is not lost: copied stays put, so the next append takes it along.
        if (!alone)
            continue;
        result.append(text, copied, found - copied);
        result.append(substitution);
        copied = found + length;
        if (replaced != nullptr)
            replaced->push_back(found);
    }
    result.append(text, copied, std::string::npos);
    return result;
}

std::size_t FindOffsetBeforeSubstitution(std::size_t offset, const std::vector<std::size_t>& replaced,
                                         std::size_t substitutionLength)
{
    // How far the result has run ahead of the code before the occurrence at hand.
    std::ptrdiff_t ahead = 0;
    // For "this.a = this.b" and "knob1", replaced is {0, 9}. Offset 12 of the result lies in the
    // second "knob1" (10 to 14) and gives 9; offset 16, the "b", gives 16 - 2 = 14.
    for (const std::size_t found : replaced) {
        const std::size_t start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(found) + ahead);
        if (offset < start)
            break;
        if (offset < start + substitutionLength)
            return found;
        // For a substitution under four bytes the unsigned difference wraps, and the cast makes it
        // negative: "ab" gives -2.
        ahead += static_cast<std::ptrdiff_t>(substitutionLength - kThisLength);
    }
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) - ahead);
}

} // namespace Zorvik::AppEngineAngelScript
