/*
 * Prepares a parser to read a skin's MODEL section and runs it over a file in one or two passes.
 * LoadModel can first run a pre-parse that gathers the names in use, then resets the parser and
 * runs the main pass, in which the handler for the end of MODEL builds the model. Ids found on the
 * way go into name sets borrowed from the target model, while defines, queued build steps and
 * persistent names stay in the factory. Each pass needs its root name, handlers and defines set
 * again after the parser's reset and before the file is parsed.
 */
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "Platform/System/RegularFiles.h"
#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/DefaultScriptEngineFactory.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace Zorvik::AppEngine {

CSkinModelFactory::CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinModel* model,
                                     ISkinModel* parentModel)
    : m_log(log), m_parser(parser), m_model(model)
{
    // Comes before anything that depends on the target model, since the dictionary and name set
    // pointers are null until then.
    SetParentModel(parentModel);
    // A sub-model shares its parent's engine. Without a registered scripting there is no
    // factory, and a model keeps the one its host may have given it.
    IAppScriptEngineFactory* engines = GetDefaultScriptEngineFactory();
    if (parentModel == nullptr && m_model != nullptr && engines != nullptr)
        m_model->SetScriptEngineFactory(engines);
    // Copies the parser's variables into m_defines, from which ExportDefinesToParser supplies them
    // again for each pass.
    ImportParserDefines();
    SetParamMaxDefine();
    RegisterModelHandlers();
}

CSkinModelFactory::~CSkinModelFactory()
{
    Reset();
    // The parser's commands point at this factory: a later parse must not reach them.
    if (m_parser != nullptr)
        m_parser->Reset();
}

void CSkinModelFactory::SetParentModel(ISkinModel* parentModel)
{
    // Must be assigned before GetTargetModel is called, which chooses by it. For a collection item
    // the three pointers below therefore lead to the parent's dictionary and name sets, not to
    // those of m_model. Without a target all three are null, and their users have to check.
    m_parentModel = parentModel;
    ISkinModel* target = GetTargetModel();
    m_objects = target != nullptr ? target->GetObjects() : nullptr;
    m_usedObjects = target != nullptr ? target->GetUsedNames() : nullptr;
    m_exposedObjects = target != nullptr ? target->GetScriptNames() : nullptr;
}

IAppScriptEngineFactory* CSkinModelFactory::SetScriptEngineFactory(IAppScriptEngineFactory* factory)
{
    ISkinModel* target = GetTargetModel();
    return target != nullptr ? target->SetScriptEngineFactory(factory) : nullptr;
}

void CSkinModelFactory::ImportParserDefines()
{
    if (m_parser == nullptr)
        return;
    m_parser->GetVariables().ForEachAttribute([this](const char* name, const char* value) { m_defines.SetAttribute(name, value); });
}

void CSkinModelFactory::ExportDefinesToParser()
{
    if (m_parser == nullptr)
        return;
    m_defines.ForEachAttribute([this](const char* name, const char* value) { m_parser->SetVariable(name, value); });
}

void CSkinModelFactory::SetParamMaxDefine()
{
    // The largest finite double in fixed notation: its 309 integer digits and six decimals.
    char text[2 * 309 + 10];
    // std::to_chars writes no terminator, so one character is held back for it. The 309 digits,
    // the point and six decimals take 316 of the 628 characters. The result does not depend on the
    // C locale, so the decimal separator is a '.' everywhere.
    const std::to_chars_result printed = std::to_chars(text, text + sizeof(text) - 1, DBL_MAX, std::chars_format::fixed, 6);
    *printed.ptr = '\0';
    m_defines.SetAttribute("_PARAM_MAX_", text);
}

// The value reaches the parser with the next ExportDefinesToParser, not at once; GetDefines shows
// it immediately.
void CSkinModelFactory::SetDefine(const char* name, const char* value) { m_defines.SetAttribute(name, value); }

void CSkinModelFactory::LogMessage(int severity, const char* text) const
{
    if (m_log != nullptr)
        m_log->LogMessage(severity, text, 0);
}

bool CSkinModelFactory::AddCustomActionFactory(const char* name, ICustomActionFactory* factory, bool owned)
{
    return m_hostActionFactories.Add(name, factory, owned, m_log);
}

bool CSkinModelFactory::AddBuilderActionFactory(const char* name, ICustomActionFactory* factory, bool owned)
{
    return m_builderActionFactories.Add(name, factory, owned, m_log);
}

bool CSkinModelFactory::RemoveCustomActionFactory(const char* name) { return m_hostActionFactories.Remove(name); }

const CCustomActionFactoryEntry* CSkinModelFactory::FindActionFactory(const char* type) const
{
    const CCustomActionFactoryEntry* entry = m_hostActionFactories.Find(type);
    return entry != nullptr ? entry : m_builderActionFactories.Find(type);
}

bool CSkinModelFactory::LoadModel(const char* path, bool preParse)
{
    if (m_parser == nullptr)
        return false;
    // A successful earlier PreParseModel leaves m_preParsed set, so the file is not pre-parsed a
    // second time and the other branch is taken.
    if (!m_preParsed && preParse) {
        if (!PreParseModel(path)) {
            LogMessage(Core::kMessageError, "Fatal error: model parsing failed");
            return false;
        }
    } else if (m_usedObjects != nullptr) {
        // A lone "*" is a pattern that matches any name, so no object is left out as unused.
        m_usedObjects->AddName("*");
    }
    LogMessage(Core::kMessageInformation, "Parsing the model...");
    // After a pre-parse the parser still holds the commands of that pass; the reset removes them
    // before the main handlers go in. The names gathered so far are not lost, as they are kept in
    // the model's set and not in the parser.
    m_parser->Reset();
    m_parser->SetRootElementName("MODEL");
    RegisterModelHandlers();
    ExportDefinesToParser();
    // The model is built inside this call, when MODEL closes. Since handlers do not stop a parse,
    // true means that the text was read to its end, not that every element or build step
    // succeeded. After a failure, steps may still be queued until Reset deletes them.
    if (!m_parser->ParseFile(path)) {
        LogMessage(Core::kMessageError, "Fatal error: model parsing failed");
        return false;
    }
    return true;
}

bool CSkinModelFactory::PreParseModel(const char* path)
{
    if (m_parser == nullptr)
        return false;
    m_parser->Reset();
    m_parser->SetRootElementName("MODEL");
    LogMessage(Core::kMessageInformation, "Pre-Parsing the model...");
    RegisterPreParseHandlers();
    ExportDefinesToParser();
    // A failed pass leaves the flag false, so a later LoadModel that asks for a pre-parse tries it
    // again.
    m_preParsed = m_parser->ParseFile(path);
    return m_preParsed;
}

// Defines and registered action types survive, and so do the names already put into the target
// model's sets. With m_preParsed cleared, the next LoadModel can pre-parse again.
void CSkinModelFactory::Reset()
{
    m_persistentNames.Clear();
    m_requiresSources.clear();
    m_requiredIds.clear();
    m_preParsed = false;
    m_preLinkCommands.DeleteAll();
    m_collectionCountCommands.DeleteAll();
    m_linkCommands.DeleteAll();
    // Left undeleted, the post-build steps of a parse that failed before its build would leak.
    m_postBuildCommands.DeleteAll();
    // Only the pointers are dropped: the collections belong to the model and must not be deleted
    // here.
    m_currentCollection = nullptr;
    m_currentForEach = nullptr;
}

bool CSkinModelFactory::RegisterStartHandler(const char* element, StartHandler handler)
{
    using Command = Core::TArgReturnCommand<CSkinModelFactory, bool, const Attributes&>;
    // Without a parser the && stops before the command is allocated, so nothing leaks.
    return m_parser != nullptr && m_parser->RegisterStartElementCommand(element, new Command(this, handler));
}

bool CSkinModelFactory::RegisterEndHandler(const char* element, EndHandler handler)
{
    using Command = Core::TReturnCommand<CSkinModelFactory, bool>;
    return m_parser != nullptr && m_parser->RegisterEndElementCommand(element, new Command(this, handler));
}

void CSkinModelFactory::RegisterModelHandlers()
{
    // Each group of elements registers its handlers in a function of its own, called here.
    RegisterStartHandler("MODEL", &CSkinModelFactory::StartModelElement);
    RegisterEndHandler("MODEL", &CSkinModelFactory::BuildModel);
    RegisterElementHandlers();
    RegisterCollectionHandlers();
    RegisterObjectListHandlers();
}

void CSkinModelFactory::RegisterModelSectionHandlers()
{
    // These replace the two MODEL commands set by RegisterModelHandlers. LoadModel resets the
    // parser and calls RegisterModelHandlers itself, which puts BuildModel back, so the section
    // handlers serve only a parse that is started in another way.
    RegisterStartHandler("MODEL", &CSkinModelFactory::StartModelSection);
    RegisterEndHandler("MODEL", &CSkinModelFactory::EndModelSection);
}

void CSkinModelFactory::AddCollectionToPreCompile(IPreCompiledCollection* collection)
{
    if (collection != nullptr)
        m_collectionsToPreCompile.push_back(collection);
}

void CSkinModelFactory::AddIdsToSet(const char* list, ISkinModelExposure* set)
{
    if (list == nullptr)
        return;
    if (set == nullptr)
        set = m_usedObjects;
    if (set == nullptr)
        return;
    const Core::CCharString source(list);
    Core::CCharStringTokenizer piece(source, ';');
    // Where the set is a CSkinModelExposure, AddName also records the prefixes: "a;b.c" adds a, b
    // and b.c.
    for (piece.First(); !piece.IsAtEnd(); piece.Next())
        set->AddName(piece.GetString());
}

void CSkinModelFactory::AddRequiredIds(const Attributes& attributes)
{
    const char* list = attributes.GetAttribute("requires");
    AddIdsToSet(list, m_exposedObjects);
    // Only the root model's scripts are compiled over the objects, where the ids are checked.
    if (list == nullptr || m_exposedObjects == nullptr || m_parentModel != nullptr || m_parser == nullptr)
        return;
    // Stored before the ids are split, so that the last index of m_requiresSources is the source
    // to which each of them refers.
    m_requiresSources.push_back(m_parser->GetAttributeSource("requires"));
    const std::string_view ids(list);
    // For "a;;bc" this records a at offset 0, skips the empty piece at 2 and records bc at offset
    // 3. When no ';' is left, min turns npos into the size, here 5, so start becomes 6 and the
    // loop ends.
    for (std::size_t start = 0; start <= ids.size();) {
        const std::size_t end = std::min(ids.find(';', start), ids.size());
        if (end > start)
            m_requiredIds.push_back(CRequiredId{std::string(ids.substr(start, end - start)), start, m_requiresSources.size() - 1});
        start = end + 1;
    }
}

void CSkinModelFactory::RegisterUsedObjectId(const Attributes& attributes, const char* name)
{
    const char* value = attributes.GetAttribute(name);
    // The value is taken as one name; unlike in AddIdsToSet, a ';' in it does not separate ids.
    if (value != nullptr && m_usedObjects != nullptr)
        m_usedObjects->AddName(value);
}

void CSkinModelFactory::AddPersistentName(const char* name) { m_persistentNames.AddName(name); }

void CSkinModelFactory::ApplyPersistenceFlags(const char* id, const Attributes& attributes)
{
    // The two flags are independent. A persistent id stays in this factory's own set, while an
    // exposed one goes to the target model's, so that of a collection item reaches the parent.
    if (IsAttributeEqual(attributes, "persistent", "true"))
        AddPersistentName(id);
    if (IsAttributeEqual(attributes, "exposed", "true") && m_exposedObjects != nullptr)
        m_exposedObjects->AddName(id);
}

bool CSkinModelFactory::ReadEnds(const Attributes& attributes, const char* first, const char* second, const char* what,
                                 const char*& firstValue, const char*& secondValue)
{
    // Both results are assigned before the check, so after false either may be null or empty.
    firstValue = attributes.GetAttribute(first);
    secondValue = attributes.GetAttribute(second);
    const bool hasFirst = firstValue != nullptr && *firstValue != '\0';
    const bool hasSecond = secondValue != nullptr && *secondValue != '\0';
    if (hasFirst && hasSecond)
        return true;
    std::string message = m_parser != nullptr ? m_parser->GetCurrentElementName() : "";
    message += what;
    // Names one attribute even when both are missing, and then it is the second: a link with
    // neither end is told "missing to attribute."; one lacking only "from" is told about "from".
    message += hasSecond ? first : second;
    message += " attribute.";
    LogMessage(Core::kMessageError, message.c_str());
    return false;
}

bool CSkinModelFactory::ReadLinkEnds(const Attributes& attributes, const char*& from, const char*& to)
{
    return ReadEnds(attributes, "from", "to", ": invalid link, missing ", from, to);
}

bool CSkinModelFactory::ReadConnectionEnds(const Attributes& attributes, const char*& id1, const char*& id2)
{
    return ReadEnds(attributes, "id1", "id2", ": invalid connection, missing ", id1, id2);
}

bool CSkinModelFactory::LoadTextFile(const char* path, char*& text, Core::IMessageLog* log)
{
    // Cleared first, so a caller finds null after every failure and may delete[] the result in any
    // case.
    text = nullptr;
    std::string content;
    const Platform::EFileReading reading = Platform::ReadRegularFile(path, CSkinParser::kMaxDocumentBytes, content);
    // Only a file that could not be opened is reported as "Failed to open"; other failures read
    // "Failed to load", with the reason added for a non-regular or too large file.
    if (reading != Platform::EFileReading::kRead) {
        std::string message(reading == Platform::EFileReading::kNotOpened ? "Failed to open file '" : "Failed to load file '");
        message.append(path != nullptr ? path : "").append("'");
        if (reading == Platform::EFileReading::kNotRegular)
            message.append(": not a regular file");
        else if (reading == Platform::EFileReading::kTooLarge)
            message.append(": larger than ").append(std::to_string(CSkinParser::kMaxDocumentBytes)).append(" bytes");
        if (log != nullptr)
            log->LogMessage(Core::kMessageError, message.c_str(), 0);
        return false;
    }
    if (content.empty())
        return true;
    // One more character for the terminator. The length is not handed back, so a caller that reads
    // the array as a C string stops at the first zero byte in the file.
    text = new char[content.size() + 1];
    std::memcpy(text, content.data(), content.size());
    text[content.size()] = '\0';
    return true;
}

bool CSkinModelFactory::IsQuotedLiteral(const char* text)
{
    if (text == nullptr)
        return false;
    const std::size_t length = std::strlen(text);
    // The length test keeps a single "'" from counting as both the opening and the closing quote.
    // Quotes in between are not examined: 'a'b' passes too.
    return length >= 2 && text[0] == '\'' && text[length - 1] == '\'';
}

IAppScriptEngine* CSkinModelFactory::GetScriptEngine()
{
    // A collection item's factory thus reaches its parent's engine, so scripts from all items
    // share one; the result is null when there is no model at all.
    ISkinModel* target = GetTargetModel();
    return target != nullptr ? target->GetScriptEngine() : nullptr;
}

IAppScriptEngine* CSkinModelFactory::FindScriptEngine()
{
    ISkinModel* target = GetTargetModel();
    return target != nullptr ? target->FindScriptEngine() : nullptr;
}

} // namespace Zorvik::AppEngine
