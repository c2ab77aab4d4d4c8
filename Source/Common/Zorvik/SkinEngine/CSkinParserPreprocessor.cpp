// The preprocessor's elements: INCLUDE, INCLUDE_ONCE, DEFINE, UNDEFINE, TEMPLATE, VARIABLE,
// LOCAL_VARIABLE and REPEAT.
#include "Zorvik/SkinEngine/CSkinParser.h"

#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Math/FormulaBuilders.h"
#include "Zorvik/SkinEngine/IParsedTemplate.h"
#include "Zorvik/SkinEngine/IParsedTemplateInstance.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/System/PathFunctions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace Zorvik::AppEngine {

using Containers::IConstNamedAttributes;
using Core::CCharString;

bool CSkinParser::IsIncludePathTooLong(const IConstNamedAttributes& attributes) const
{
    if (!System::IsPathTooLong(attributes.GetAttribute("file")))
        return false;
    CCharString message;
    message.Format("INCLUDE: file path longer than %d bytes", System::kMaxPathBytes);
    LogMessage(Core::kMessageError, message.GetString());
    return true;
}

char* CSkinParser::ReadRootPathAttribute(const IConstNamedAttributes& attributes, const char* name) const
{
    return ReadPathAttribute(attributes, name, m_rootFilePath.GetString());
}

bool CSkinParser::StartInclude(const IConstNamedAttributes& attributes)
{
    if (IsIncludePathTooLong(attributes))
        return false;
    std::unique_ptr<char[]> path(ReadRootPathAttribute(attributes, "file"));
    return ParseIncludedFile(path != nullptr ? path.get() : "");
}

bool CSkinParser::StartIncludeOnce(const IConstNamedAttributes& attributes)
{
    if (IsIncludePathTooLong(attributes))
        return false;
    std::unique_ptr<char[]> path(ReadRootPathAttribute(attributes, "file"));
    const CCharString file(path != nullptr ? path.get() : "");
    if (!m_includedOnce.insert(file).second)
        return true;
    return ParseIncludedFile(file.GetString());
}

bool CSkinParser::StartDefine(const IConstNamedAttributes&)
{
    m_inDefine = true;
    return true;
}

bool CSkinParser::EndDefine()
{
    m_inDefine = false;
    return true;
}

bool CSkinParser::StartUndefine(const IConstNamedAttributes&)
{
    m_inUndefine = true;
    return true;
}

bool CSkinParser::EndUndefine()
{
    m_inUndefine = false;
    return true;
}

bool CSkinParser::StartTemplate(const IConstNamedAttributes& attributes)
{
    m_inTemplate = true;
    return m_templateParser.BeginTemplate(attributes);
}

bool CSkinParser::EndTemplate()
{
    const bool result = m_templateParser.EndTemplate();
    m_inTemplate = false;
    return result;
}

bool CSkinParser::SetVariableFromElement(const IConstNamedAttributes& attributes, bool& created)
{
    created = false;
    const char* id = attributes.GetAttribute("id");
    if (id == nullptr || id[0] == '\0') {
        LogMessage(Core::kMessageError, "mandatory id for VARIABLE attribute empty or missing");
        return false;
    }
    const bool exists = m_variables.GetAttribute(id) != nullptr;
    if (exists && !IsAttributeEqual(attributes, "override", "true")) {
        CCharString message(id);
        message.Append(" variable already in use. New definition will overwrite previous one.");
        LogMessage(Core::kMessageWarning, message.GetString());
    }
    CCharString value;
    if (const char* formula = attributes.GetAttribute("formula")) {
        std::unique_ptr<Math::IConstant> constant(Math::BuildConstantFormula(formula));
        if (constant == nullptr) {
            CCharString message(id);
            message.Append(":'");
            message.Append(formula);
            message.Append("' is an invalid formula.");
            LogMessage(Core::kMessageError, message.GetString());
            return false;
        }
        const double number = constant->GetValue();
        // Whole numbers within the int range as integers; the range test comes first, as a
        // conversion of NaN or of a value outside the range would be undefined.
        const bool whole = number >= INT_MIN && number <= INT_MAX && number == std::trunc(number);
        if (whole)
            value.Format("%d", static_cast<int>(number));
        else
            value.Format("%.20g", number);
    } else {
        value = attributes.GetAttribute("value");
    }
    m_variables.SetAttribute(id, value.GetString());
    created = !exists;
    return true;
}

bool CSkinParser::StartVariable(const IConstNamedAttributes& attributes)
{
    bool created = false;
    return SetVariableFromElement(attributes, created);
}

bool CSkinParser::StartLocalVariable(const IConstNamedAttributes& attributes)
{
    bool created = false;
    const bool result = SetVariableFromElement(attributes, created);
    // A variable that existed before is simply overwritten, for good.
    if (created)
        m_localScopes.push_back({m_depth - 1, CCharString(attributes.GetAttribute("id"))});
    return result;
}

bool CSkinParser::StartRepeat(const IConstNamedAttributes& attributes)
{
    m_repeat = CRepeatState();
    // The start is not read once the count failed: one error per REPEAT.
    m_repeat.refused = !ReadFormulaIntAttribute(attributes, "count", m_repeat.count)
        || !ReadFormulaIntAttribute(attributes, "start", m_repeat.start);
    const bool result = !m_repeat.refused;
    const char* indexList = attributes.GetAttribute("index_list");
    m_repeat.indexList = indexList;
    if (indexList != nullptr && attributes.GetAttribute("count") != nullptr)
        LogMessage(Core::kMessageWarning, "REPEAT: index_list attribute overrides count attribute");
    m_repeatRecording = true;
    Containers::CNamedAttributes body;
    body.SetAttribute("id", "RepeatTemplate");
    m_repeatParser.BeginTemplate(body);
    const char* indexName = attributes.GetAttribute("index_name");
    m_repeat.indexName = indexName != nullptr ? indexName : "index";
    return result;
}

bool CSkinParser::PlayRepeatBody(IParsedTemplate& body, const char* indexName, const char* index)
{
    // Each play counts as an element start, so nested repeats of empty bodies stay bounded.
    if (m_stopped || ++m_elementStarts > m_maxElementStarts)
        return StopForTooManyElements();
    ++m_depth;
    ++m_repeatPlayDepth;
    Containers::CNamedAttributes parameters;
    parameters.SetAttribute(indexName, index);
    IParsedTemplateInstance* instance = body.CreateInstance(parameters, this);
    m_instanceStack.push_back(instance);
    instance->Play();
    RemoveFromInstanceStack(instance, false);
    delete instance;
    --m_repeatPlayDepth;
    --m_depth;
    ReleaseLocalVariables();
    return true;
}

bool CSkinParser::EndRepeat()
{
    m_repeatParser.EndTemplate();
    m_repeatRecording = false;
    std::unique_ptr<IParsedTemplate> body(m_repeatParser.GetTemplates().DetachTemplate("RepeatTemplate"));
    // Emptied before playing, so that a REPEAT of the body can record while this one plays.
    const CRepeatState repeat = m_repeat;
    m_repeatParser.Reset();
    m_repeat = CRepeatState();

    int plays = repeat.count;
    if (repeat.indexList.GetLength() > 0) {
        plays = 1;
        for (const char* c = repeat.indexList.GetString(); *c != '\0'; ++c)
            plays += *c == ';' ? 1 : 0;
    }
    if (repeat.refused || plays > kMaxRepeatPlays) {
        if (!repeat.refused)
            LogMessage(Core::kMessageError, "REPEAT: more than 65536 plays");
        // Each further play of a REPEAT around it would meet this one again, with its error and
        // the evaluation of its attributes: those plays end here.
        m_repeatPlaysEndedBelow = std::max(m_repeatPlaysEndedBelow, m_repeatPlayDepth);
        return false;
    }
    if (body == nullptr)
        return true;
    // A REPEAT inside another plays its body for each play of the outer one: the product of the
    // plays around a body is bounded as one REPEAT's plays are, and stops the parse at once
    // instead of failing once per outer play.
    const std::int64_t enclosingPlays = m_repeatPlays;
    if (enclosingPlays * std::max(plays, 1) > kMaxRepeatPlays)
        return StopParse("Parsing stopped: nested REPEATs play more than 65536 times");
    m_repeatPlays = enclosingPlays * std::max(plays, 1);
    const auto playing = [this] { return !m_stopped && m_repeatPlayDepth >= m_repeatPlaysEndedBelow; };
    if (repeat.indexList.GetLength() > 0) {
        Core::CCharStringTokenizer piece(repeat.indexList, ';');
        for (piece.First(); !piece.IsAtEnd() && playing(); piece.Next())
            PlayRepeatBody(*body, repeat.indexName.GetString(), piece.GetString());
    } else {
        // The index as a 64-bit sum: start + count may pass the int range.
        for (int i = 0; i < repeat.count && playing(); ++i) {
            CCharString index;
            index.Format("%lld", static_cast<long long>(repeat.start) + i);
            PlayRepeatBody(*body, repeat.indexName.GetString(), index.GetString());
        }
    }
    m_repeatPlays = enclosingPlays;
    // The outermost REPEAT has ended: the REPEATs after it play again.
    if (m_repeatPlayDepth == 0)
        m_repeatPlaysEndedBelow = 0;
    return true;
}

} // namespace Zorvik::AppEngine
