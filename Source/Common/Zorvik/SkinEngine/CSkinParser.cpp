/*
 * Decides what happens to each start and end tag of a skin text. A tag passes through the limits
 * in HandleStartElement or HandleEndElement and then down a ladder of tests: it is recorded into a
 * repeat or template body, taken as a definition, rewritten to its base type, played as a template
 * call, or handed to the command registered for its name. Starts and ends climb separate ladders
 * whose tests must match, because m_depth, m_openTemplateCalls and the recording depth are raised
 * by one and lowered by the other. Any failing step clears m_success, while StopParse also makes
 * the tags that follow be refused at the door.
 */
#include "Zorvik/SkinEngine/CSkinParser.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/CoreUtilities/CMessageLocation.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/SkinEngine/CAttributeValuePlaces.h"
#include "Zorvik/SkinEngine/CReadTrackingAttributes.h"
#include "Zorvik/SkinEngine/IParsedTemplate.h"
#include "Zorvik/SkinEngine/IParsedTemplateInstance.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/SubstituteVariables.h"
#include "Zorvik/System/CDirectoryWalker.h"
#include "Zorvik/System/FileFunctions.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Zorvik::AppEngine {

using Containers::IConstNamedAttributes;
using Containers::INamedAttributes;
using Core::CCharString;

namespace {

// The map owns its commands, so they are deleted while the entries can still be walked and the map
// is cleared afterwards.
template <class Map> void DeleteCommands(Map& map)
{
    for (auto& entry : map)
        delete entry.second;
    CoreUtilities::ClearStringKeyedMap(map);
}

// Takes ownership of the command in every case: with a null name it is deleted at once and false
// comes back, so the caller must not touch it after the call. A name already present has its old
// command deleted and replaced.
template <class Map, class Command> bool RegisterCommand(Map& map, const char* name, Command* command)
{
    if (name == nullptr) {
        delete command;
        return false;
    }
    const auto found = map.find(name);
    if (found != map.end()) {
        // The key is a heap copy that the map uses for its lookups. The pointer is saved because
        // the iterator is dead after erase, and freed after erase so that the map holds no entry
        // with a freed key.
        const char* key = found->first;
        delete found->second;
        map.erase(found);
        delete[] key;
    }
    map.emplace(CoreUtilities::StrDuplicate(name), command);
    return true;
}

} // namespace

CSkinParser::CSkinParser(Core::IMessageLog* log)
    : m_log(log),
      m_definitions(log),
      m_templateParser("TEMPLATE", "TEMPLATE_INNER_CONTENT", log),
      m_repeatParser("REPEAT", "", log)
{
    RegisterPreprocessorElements();
}

CSkinParser::~CSkinParser()
{
    ClearLeftovers();
    CoreUtilities::DestroyStringKeyedMap(m_fileExistence);
    DeleteCommands(m_startCommands);
    DeleteCommands(m_endCommands);
}

void CSkinParser::LogMessage(int severity, const char* text) const
{
    if (m_log != nullptr)
        m_log->LogMessage(severity, text, 0);
}

// Drops every registered command, including those added from outside, and puts back the
// preprocessor elements alone. Variables and definitions are not touched here, and a caller has to
// register its own elements again.
void CSkinParser::Reset()
{
    m_unknownElementsReported = true;
    m_authorWarnings = false;
    ClearElementCommands();
    RegisterPreprocessorElements();
}

void CSkinParser::ClearElementCommands()
{
    DeleteCommands(m_startCommands);
    DeleteCommands(m_endCommands);
    m_checkedElements.clear();
}

bool CSkinParser::RegisterStartElementCommand(const char* name, IStartElementCommand* command)
{
    // Another command may read other attributes.
    if (name != nullptr)
        m_checkedElements.erase(name);
    return RegisterCommand(m_startCommands, name, command);
}

// Works for names that already have a start command, so it must follow the registration.
// Registering the name again takes the mark off.
void CSkinParser::CheckUnreadAttributesOf(const char* name)
{
    if (name != nullptr && m_startCommands.find(name) != m_startCommands.end())
        m_checkedElements.insert(name);
}

bool CSkinParser::RegisterEndElementCommand(const char* name, IEndElementCommand* command)
{
    return RegisterCommand(m_endCommands, name, command);
}

// Each entry gets both a start and an end command, bound to this parser. INCLUDE, INCLUDE_ONCE and
// the two variable elements do all their work at the start, so their end merely reports success.
void CSkinParser::RegisterPreprocessorElements()
{
    using Start = Core::TArgReturnCommand<CSkinParser, bool, const IConstNamedAttributes&>;
    using End = Core::TReturnCommand<CSkinParser, bool>;
    struct Element {
        const char* name;
        Start::Method start;
        End::Method end;
    };
    static const Element elements[] = {
        {"INCLUDE", &CSkinParser::StartInclude, &CSkinParser::ReturnTrue},
        {"INCLUDE_ONCE", &CSkinParser::StartIncludeOnce, &CSkinParser::ReturnTrue},
        {"DEFINE", &CSkinParser::StartDefine, &CSkinParser::EndDefine},
        {"UNDEFINE", &CSkinParser::StartUndefine, &CSkinParser::EndUndefine},
        {"TEMPLATE", &CSkinParser::StartTemplate, &CSkinParser::EndTemplate},
        {"VARIABLE", &CSkinParser::StartVariable, &CSkinParser::ReturnTrue},
        {"LOCAL_VARIABLE", &CSkinParser::StartLocalVariable, &CSkinParser::ReturnTrue},
        {"REPEAT", &CSkinParser::StartRepeat, &CSkinParser::EndRepeat},
    };
    for (const Element& element : elements) {
        RegisterStartElementCommand(element.name, new Start(this, element.start));
        RegisterEndElementCommand(element.name, new End(this, element.end));
    }
}

// An unknown element is no failure: it returns true with handled left false, so the parse goes on
// into its content. A command must not re-register its own name while it runs, as that would
// delete the object being executed.
bool CSkinParser::ExecuteStartElementCommand(const char* name, const IConstNamedAttributes& attributes, bool& handled)
{
    handled = false;
    const auto found = m_startCommands.find(name);
    if (found == m_startCommands.end()) {
        if (!m_unknownElementsReported)
            return true;
        CCharString message("Skipping '");
        message.Append(name);
        message.Append("': unknown tag");
        LogMessage(m_authorWarnings ? Core::kMessageWarning : Core::kMessageInformation, message.GetString());
        return true;
    }
    handled = true;
    return found->second->Execute(attributes);
}

bool CSkinParser::ExecuteEndElementCommand(const char* name, bool& handled)
{
    handled = false;
    const auto found = m_endCommands.find(name);
    if (found == m_endCommands.end())
        return true;
    handled = true;
    return found->second->Execute();
}

// Logs just the first reason, since later calls find m_stopped set. The result is always false,
// which lets callers return it directly.
bool CSkinParser::StopParse(const char* reason)
{
    if (!m_stopped) {
        m_stopped = true;
        LogMessage(Core::kMessageError, reason);
    }
    m_success = false;
    return false;
}

bool CSkinParser::StopForTooManyElements()
{
    CCharString message;
    message.Format("Parsing stopped: more than %d elements", m_maxElementStarts);
    return StopParse(message.GetString());
}

// Returns true when the parse was stopped, the reverse of the other handlers. A value of exactly
// kMaxAttributeBytes passes. The ladder calls this again after substitution, because a short text
// may expand to a long one.
bool CSkinParser::StopForLongAttributes(const char* name, const IConstNamedAttributes& attributes)
{
    const char* longName = nullptr;
    auto measure = [&](const char* attribute, const char* value) {
        if (longName == nullptr && std::strlen(value) > kMaxAttributeBytes)
            longName = attribute;
    };
    // Every element comes here: the framework's own sets are walked without iterators.
    if (const auto* named = dynamic_cast<const Containers::CNamedAttributes*>(&attributes)) {
        named->ForEachAttribute(measure);
    } else {
        // Names and values come from two separate iterators that are moved in step, so the set
        // must list both in the same order.
        std::unique_ptr<Containers::IConstValueIterator<const char*>> keys(attributes.BuildNamesIterator());
        std::unique_ptr<Containers::IConstValueIterator<const char*>> values(attributes.BuildValuesIterator());
        for (keys->MoveToBegin(), values->MoveToBegin(); !keys->IsAtEnd() && !values->IsAtEnd();
             keys->MoveNext(), values->MoveNext())
            measure(keys->GetValue(), values->GetValue());
    }
    if (longName == nullptr)
        return false;
    CCharString message;
    message.Format("Parsing stopped: attribute '%s' of '%s' longer than %d bytes", longName, name,
                   static_cast<int>(kMaxAttributeBytes));
    StopParse(message.GetString());
    return true;
}

// m_nesting counts the tags as they arrive, apart from m_depth, which the ladder keeps. With a
// limit of 1000 starts, the 1000th passes and the 1001st stops the parse; the 256th nested level
// passes and the 257th stops it.
bool CSkinParser::HandleStartElement(const char* name, INamedAttributes& attributes)
{
    if (m_stopped)
        return false;
    ++m_nesting;
    if (++m_elementStarts > m_maxElementStarts)
        return StopForTooManyElements();
    if (m_nesting > kMaxNesting)
        return StopParse("Parsing stopped: elements nested deeper than 256 levels");
    if (StopForLongAttributes(name, attributes))
        return false;
    return StartElementLadder(name, attributes, 0);
}

bool CSkinParser::HandleEndElement(const char* name)
{
    if (m_stopped)
        return false;
    --m_nesting;
    return EndElementLadder(name, 0);
}

// Records a failure in m_success at each rung of a definition chain. ClimbStartLadder can
// therefore ignore the result of its nested call without losing the error.
bool CSkinParser::StartElementLadder(const char* name, INamedAttributes& attributes, int chain)
{
    const bool result = ClimbStartLadder(name, attributes, chain);
    if (!result)
        m_success = false;
    return result;
}

bool CSkinParser::EndElementLadder(const char* name, int chain)
{
    const bool result = ClimbEndLadder(name, chain);
    if (!result)
        m_success = false;
    return result;
}

bool CSkinParser::PassesRootCheck(const char* name)
{
    // With no root name set the check is off and m_rootSeen stays as it is.
    if (m_rootElementName.GetLength() == 0)
        return true;
    const bool first = !m_rootSeen;
    m_rootSeen = true;
    const bool isRoot = m_rootElementName == name;
    // Two of the four cases are valid: the first element is the root, or a later one is not. A
    // first element with another name and a later one with the root's name both fail, each with
    // its own message.
    if (first == isRoot)
        return true;
    CCharString message(first ? "Invalid file: root element must be '" : "Invalid file: '");
    message.Append(m_rootElementName);
    message.Append(first ? "'" : "' is reserved for root element");
    LogMessage(Core::kMessageError, message.GetString());
    return false;
}

// The order of the tests is the precedence. Recording and definition modes come first, so that a
// body is stored and not executed; then definitions win over templates, and templates over
// commands.
bool CSkinParser::ClimbStartLadder(const char* name, INamedAttributes& attributes, int chain)
{
    if (m_repeatRecording) {
        m_repeatParser.StartElement(name, attributes);
        return true;
    }
    if (m_inDefine) {
        // Raised before the name is checked, because ClimbEndLadder lowers it for every child of
        // DEFINE, a refused one included.
        ++m_depth;
        if (m_startCommands.find(name) != m_startCommands.end()) {
            CCharString message(name);
            message.Append(": you cannot redefine reserved elements. Please choose another name for your definition");
            LogMessage(Core::kMessageError, message.GetString());
            return false;
        }
        // Variables are replaced while the definition is made, so it keeps the values of this
        // moment even if a variable changes later.
        SubstituteAttributeValues(m_variables, attributes, '$');
        if (StopForLongAttributes(name, attributes))
            return false;
        m_definitions.Define(name, attributes);
        return true;
    }
    if (m_inTemplate) {
        m_templateParser.StartElement(name, attributes);
        return true;
    }
    if (m_inUndefine) {
        ++m_depth;
        m_definitions.Undefine(name);
        return true;
    }
    if (!PassesRootCheck(name))
        return false;
    if (m_definitions.IsDefined(name)) {
        // A chain of definitions may come back to itself (A based on B, B based on A).
        if (chain >= kMaxDefinitionChain) {
            CCharString message(name);
            message.Append(": definition chain deeper than 64 levels");
            LogMessage(Core::kMessageError, message.GetString());
            return false;
        }
        // A copy: commands of the base type may change the definitions.
        const CCharString baseType(m_definitions.ApplyDefinition(name, attributes));
        // The base type climbs the whole ladder again and may itself be a definition or a
        // template. If A is based on B and B on A, chain grows by one per step until the test
        // above ends it at 64.
        StartElementLadder(baseType.GetString(), attributes, chain + 1);
        return true;
    }
    // Variables and template parameters may hold values that grow with each use.
    SubstituteAttributeValues(m_variables, attributes, '$');
    if (StopForLongAttributes(name, attributes))
        return false;
    // Runs after the substitution, so the call's arguments are already expanded with the caller's
    // variables when the instance is created.
    if (IParsedTemplate* body = m_templateParser.GetTemplates().GetTemplate(name))
        return StartTemplateCall(name, *body, attributes);
    // Counts the open elements inside the recording, so that the end ladder can tell their ends
    // from that of the element around them. Starting at 0, a child's start makes it 1 and its end
    // makes it 0 again.
    if (m_recordingParser != nullptr && m_recordingDepth >= 0) {
        ++m_recordingDepth;
        m_recordingParser->StartElement(name, attributes);
        return true;
    }
    ++m_depth;
    // The element as its command knows it, also when a template or a definition played it.
    m_currentElementName = name;
    bool handled = false;
    // The tracking wrapper is used just for marked elements with author warnings on; otherwise the
    // command reads the attributes directly.
    if (!m_authorWarnings || m_checkedElements.count(name) == 0)
        return ExecuteStartElementCommand(name, attributes, handled);
    const CReadTrackingAttributes tracked(attributes);
    const bool result = ExecuteStartElementCommand(name, tracked, handled);
    // A command that failed stopped reading: its error says enough.
    if (result)
        WarnOfAttributes(name, tracked);
    return result;
}

// Must run after the command, whose reads decide the outcome: an attribute it did not read is
// reported as unused, and one it did read has its colour checked.
void CSkinParser::WarnOfAttributes(const char* name, const CReadTrackingAttributes& attributes)
{
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(attributes.BuildNamesIterator());
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
        const char* attribute = names->GetValue();
        // A defined element's attributes carry the definition's base type along.
        if (std::strcmp(attribute, "base_type") == 0)
            continue;
        if (attributes.WasRead(attribute)) {
            WarnOfColor(name, attribute, attributes.GetAttribute(attribute));
            continue;
        }
        CCharString message(name);
        message.Append(": attribute '");
        message.Append(attribute);
        message.Append("' is not used");
        LogMessage(Core::kMessageWarning, message.GetString());
    }
}

void CSkinParser::WarnOfColor(const char* name, const char* attribute, const char* value)
{
    // Every attribute whose name holds "color" is one ("text_color_hover" too).
    if (value == nullptr || std::strstr(attribute, "color") == nullptr)
        return;
    // Told only where the colour drawn is not the one written.
    Graphics::CRGBColor color;
    const EColorForm form = ReadColorValue(value, color);
    if (form == EColorForm::kAsWritten)
        return;
    // The place and the location are named locals so that both live until the message has been
    // logged at the end of the function.
    const CAttributeValuePlaces places(GetAttributeSource(attribute));
    const CCharString place = places.DescribeByte(0);
    const CoreUtilities::CMessageLocation location(place.GetString());
    CCharString message;
    // For "#80FF0000", value + 3 skips "#80" and the six characters printed are "FF0000", so the
    // message shows "#FF0000".
    if (form == EColorForm::kAlphaDropped)
        message.Format("%s: %s=\"%s\" is drawn opaque, as \"#%.6s\": a skin's colours have no alpha", name, attribute,
                       value, value + 3);
    else
        message.Format("%s: %s=\"%s\" is not a colour (\"#RRGGBB\", or \"#AARRGGBB\" drawn opaque)", name,
                       attribute, value);
    LogMessage(Core::kMessageWarning, message.GetString());
}

bool CSkinParser::ClimbEndLadder(const char* name, int chain)
{
    // A REPEAT end at nesting depth 0 closes the recording and falls through to its command. The
    // end of a REPEAT nested in the body is stored like any other element.
    if (m_repeatRecording && m_repeatParser.HoldsBodyElement() &&
        !(CoreUtilities::StrEqual(name, "REPEAT") && m_repeatParser.GetNestingDepth() == 0)) {
        m_repeatParser.EndElement(name);
        return true;
    }
    // A refused TEMPLATE holds no node: its body's ends are swallowed like its starts.
    if (m_inTemplate && m_templateParser.HoldsBodyElement() &&
        !(CoreUtilities::StrEqual(name, "TEMPLATE") && m_templateParser.GetNestingDepth() == 0)) {
        m_templateParser.EndElement(name);
        return true;
    }
    if ((m_inDefine && !CoreUtilities::StrEqual(name, "DEFINE")) ||
        (m_inUndefine && !CoreUtilities::StrEqual(name, "UNDEFINE"))) {
        --m_depth;
        ReleaseLocalVariables();
        return true;
    }
    if (m_definitions.IsDefined(name)) {
        // Follows the same chain as the start, up to the same limit, so that the base type's end
        // reaches whatever its start opened. Past the limit the end is dropped quietly, as the
        // start has already logged the error.
        if (chain < kMaxDefinitionChain) {
            const CCharString baseType(m_definitions.GetBaseType(name));
            EndElementLadder(baseType.GetString(), chain + 1);
        }
        return true;
    }
    if (m_templateParser.GetTemplates().GetTemplate(name) != nullptr) {
        EndTemplateCall();
        return true;
    }
    // At depth 0 the end belongs to the element around the recording, so it goes on to its
    // command, which can then call StopRecording.
    if (m_recordingParser != nullptr && m_recordingDepth > 0) {
        --m_recordingDepth;
        m_recordingParser->EndElement(name);
        return true;
    }
    bool handled = false;
    const bool result = ExecuteEndElementCommand(name, handled);
    // Lowered after the end command has run, so local variables of this element are still
    // available to it and are released straight afterwards.
    --m_depth;
    ReleaseLocalVariables();
    return result;
}

// Plays the template at its start tag. When Play returns true the instance is finished and deleted
// here; otherwise it stays on the instance stack until EndTemplateCall plays it again. Either way
// one entry goes onto m_openTemplateCalls, null when nothing is left to play.
bool CSkinParser::StartTemplateCall(const char* name, IParsedTemplate& body, INamedAttributes& attributes)
{
    if (body.GetInstanceCount() >= kMaxTemplateInstances) {
        CCharString message("Recursion detected: '");
        message.Append(name);
        message.Append(" has been recursively instantiated more than 128 times.");
        LogMessage(Core::kMessageWarning, message.GetString());
        // The refused call still has an end tag to come. Without this entry that end would pop,
        // and close, the call around it.
        m_openTemplateCalls.push_back(nullptr);
        return false;
    }
    ++m_depth;
    IParsedTemplateInstance* instance = body.CreateInstance(attributes, this);
    // The null marks where a new call begins. PreprocessText searches back to it, so the
    // parameters of outer calls do not reach into this body.
    m_instanceStack.push_back(nullptr);
    m_instanceStack.push_back(instance);
    if (instance->Play()) {
        RemoveFromInstanceStack(instance, true);
        delete instance;
        instance = nullptr;
    }
    --m_depth;
    ReleaseLocalVariables();
    m_openTemplateCalls.push_back(instance);
    return true;
}

void CSkinParser::EndTemplateCall()
{
    if (m_openTemplateCalls.empty())
        return;
    IParsedTemplateInstance* instance = m_openTemplateCalls.back();
    m_openTemplateCalls.pop_back();
    if (instance == nullptr)
        return;
    instance->Play();
    RemoveFromInstanceStack(instance, true);
    delete instance;
}

// Searches from the top, so the latest entry for the instance is the one removed. For a stack of
// null, A, null, B, removing B with its separator leaves null, A, and A's parameters apply again.
void CSkinParser::RemoveFromInstanceStack(IParsedTemplateInstance* instance, bool withSeparator)
{
    const auto found = std::find(m_instanceStack.rbegin(), m_instanceStack.rend(), instance);
    if (found == m_instanceStack.rend())
        return;
    // base() of a reverse iterator points one past the element found, so one step back gives the
    // element itself.
    const auto position = std::prev(found.base());
    auto first = position;
    if (withSeparator && first != m_instanceStack.begin() && *std::prev(first) == nullptr)
        --first;
    m_instanceStack.erase(first, std::next(position));
}

// Scopes are popped from the back while they are deeper than the current level: after m_depth
// falls from 3 to 2, a variable recorded at depth 3 goes and one recorded at depth 2 stays.
void CSkinParser::ReleaseLocalVariables()
{
    while (!m_localScopes.empty() && m_localScopes.back().depth > m_depth) {
        m_variables.RemoveAttribute(m_localScopes.back().name.GetString());
        m_localScopes.pop_back();
    }
}

// Recordings do not nest: a call while one is running is ignored, and the first user stays the one
// that StopRecording hands back.
void CSkinParser::StartRecording(void* user)
{
    if (m_recordingParser != nullptr)
        return;
    m_recordingParser = new CTemplateParser("", "", nullptr);
    Containers::CNamedAttributes attributes;
    attributes.SetAttribute("id", "RecordedContent");
    m_recordingParser->BeginTemplate(attributes);
    m_recordingUser = user;
    m_recordingDepth = 0;
}

IParsedTemplate* CSkinParser::StopRecording(void** user)
{
    if (m_recordingParser == nullptr) {
        if (user != nullptr)
            *user = nullptr;
        return nullptr;
    }
    m_recordingParser->EndTemplate();
    // Taken out of the parser's templates before the parser is deleted, so the result outlives it
    // and passes to the caller. The id must be the one set in StartRecording.
    IParsedTemplate* recorded = m_recordingParser->GetTemplates().DetachTemplate("RecordedContent");
    delete m_recordingParser;
    m_recordingParser = nullptr;
    if (user != nullptr)
        *user = m_recordingUser;
    m_recordingUser = nullptr;
    m_recordingDepth = 0;
    return recorded;
}

// Applies the parameters of the innermost call first and the variables second, so a '$' variable
// brought in by a parameter value is expanded too.
void CSkinParser::PreprocessText(const char* text, char*& output) const
{
    CCharString result(text);
    // The base of the match is the entry just after the last null. With no null in the stack it is
    // the beginning, and every instance is applied.
    const auto separator = std::find(m_instanceStack.rbegin(), m_instanceStack.rend(), nullptr);
    for (auto instance = separator.base(); instance != m_instanceStack.end(); ++instance) {
        char* substituted = nullptr;
        (*instance)->SubstituteParameters(result.GetString(), substituted);
        result.Attach(substituted);
    }
    SubstituteVariables(m_variables, result, '$');
    // A separate copy is handed out, because result is destroyed on return.
    output = result.Duplicate();
}

// Both answers are cached by path, so a file created or deleted after the first question goes
// unnoticed while the entry stands. Null and empty paths are refused without an entry.
bool CSkinParser::FileExists(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    const auto found = m_fileExistence.find(path);
    if (found != m_fileExistence.end())
        return found->second;
    const bool exists = IsListedInItsFolder(path) && System::FileExists(path) && !System::IsFolder(path);
    m_fileExistence.emplace(CoreUtilities::StrDuplicate(path), exists);
    return exists;
}

// Compares the name byte for byte with the folder's listing, so a name in the wrong case is
// refused even on a file system that ignores case. For "images/a.png" the folder is "images/" and
// the name sought "a.png"; a path without a slash is left to the other tests in FileExists.
bool CSkinParser::IsListedInItsFolder(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        return true;
    const std::string folder(path, static_cast<std::size_t>(slash - path) + 1);
    auto listing = m_folderListings.find(folder);
    if (listing == m_folderListings.end()) {
        std::vector<std::string> names;
        System::CDirectoryWalker walker(folder.c_str());
        for (walker.MoveToBegin(); !walker.IsAtEnd(); walker.MoveNext())
            names.emplace_back(walker.GetValue());
        // Each folder is walked once and its listing kept, so further files in it cost a search
        // and no disk access here. The names stay in the walker's order, and the binary search
        // below needs that order to be ascending.
        listing = m_folderListings.emplace(folder, std::move(names)).first;
    }
    // A folder that can be read lists "." and ".." at least; one that cannot tells nothing.
    const std::vector<std::string>& names = listing->second;
    return names.empty() || std::binary_search(names.begin(), names.end(), slash + 1);
}

} // namespace Zorvik::AppEngine
