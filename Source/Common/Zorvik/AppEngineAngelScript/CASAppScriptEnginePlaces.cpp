// The places in the skin that the messages of its scripts name: the character of the file that
// a message is about, found again in the file when the message is made.
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"

#include "Zorvik/AppEngineAngelScript/ScriptThisSubstitution.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/SkinEngine/CAttributeValuePlaces.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace Zorvik::AppEngineAngelScript {

namespace {

std::size_t HashScriptText(const char* text)
{
    return std::hash<std::string_view>()(text != nullptr ? text : "");
}

// The offset in the text of row:column, both counted from 1 in bytes as the script library
// counts them; a place past a row's end or the text's end stays there.
std::size_t FindRowColumnOffset(const std::string& text, int row, int column)
{
    std::size_t offset = 0;
    for (int i = 1; i < row; ++i)
    {
        const std::size_t end = text.find('\n', offset);
        if (end == std::string::npos)
            return text.size();
        offset = end + 1;
    }
    const std::size_t rowEnd = std::min(text.find('\n', offset), text.size());
    return std::min(offset + static_cast<std::size_t>(column > 1 ? column - 1 : 0), rowEnd);
}

} // namespace

CASAppScriptCommand::CPlacing CASAppScriptEngine::MakePlacing(const char* text, const AppEngine::CTextSource& source,
                                                              const char* substitution)
{
    CASAppScriptCommand::CPlacing placing;
    placing.source = source;
    placing.lineOffset = source.line > 0 ? static_cast<int>(source.line) - 1 : 0;
    placing.textHash = HashScriptText(text);
    placing.substitution = substitution != nullptr ? substitution : "";
    return placing;
}

bool CASAppScriptEngine::DescribePlacing(const CASAppScriptCommand::CPlacing& placing, int row, int column,
                                         Core::CCharString& place, Core::CCharString& detail)
{
    // A text without a file to name (a skin given as text) keeps the engine's wording.
    const AppEngine::CTextSource& source = placing.source;
    if (source.file.empty() || source.shownFile.empty())
        return false;
    const int textRow = row - placing.lineOffset;
    const std::string& shown = source.shownFile;
    if (source.attribute.empty())
    {
        place = AppEngine::DescribeSkinPlace(shown.c_str(), static_cast<std::uint64_t>(textRow),
                                             static_cast<std::uint64_t>(column));
        return true;
    }
    const AppEngine::CAttributeValuePlaces values(source);
    // A value made by the skin's variables or templates, or a file changed since: the element
    // stands for it, and the message says where in the text.
    if (!values.IsFound() || HashScriptText(values.GetValue().c_str()) != placing.textHash)
    {
        place = AppEngine::DescribeSkinPlace(shown.c_str(), source.line, source.column);
        detail.Format(" (line %d, column %d of its %s)", textRow, column, source.attribute.c_str());
        return true;
    }
    std::vector<std::size_t> replaced;
    const std::string compiled = SubstituteThis(values.GetValue().c_str(), placing.substitution.c_str(), &replaced);
    const std::size_t offset = FindRowColumnOffset(compiled, textRow, column);
    place = values.DescribeByte(FindOffsetBeforeSubstitution(offset, replaced, placing.substitution.size()));
    return true;
}

const char* CASAppScriptEngine::FindPlacedFile(const char* place, const CASAppScriptCommand::CRecord& record) const
{
    // DescribePlacing starts every place with the file as shown, its position following.
    const auto names = [place](const CASAppScriptCommand::CPlacing& placing) {
        const std::string& shown = placing.source.shownFile;
        return !placing.source.file.empty() && !shown.empty() && std::strncmp(place, shown.c_str(), shown.size()) == 0 &&
               place[shown.size()] == '(';
    };
    if (place == nullptr || *place == '\0')
        return nullptr;
    if (names(record.placing))
        return record.placing.source.file.c_str();
    for (const auto& section : m_sectionPlacings)
        if (names(section.second))
            return section.second.source.file.c_str();
    return nullptr;
}

bool CASAppScriptEngine::DescribePlace(const char* section, int row, int column, Core::CCharString& place,
                                       Core::CCharString& detail)
{
    const auto text = m_sectionPlacings.find(section);
    if (text != m_sectionPlacings.end())
        return DescribePlacing(text->second, row, column, place, detail);
    if (m_placedRecord != nullptr && m_placedRecord->sectionName == section)
        return DescribePlacing(m_placedRecord->placing, row, column, place, detail);
    return false;
}

} // namespace Zorvik::AppEngineAngelScript
