// The MODEL elements that act: ACTION (a script or a custom type), FUNCTION_INVOKE_ACTION and
// ACTION_TRIGGER.
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CCharStringTokenizer.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/TParametrizedCaptureObject.h"
#include "Zorvik/Math/FormulaBuilders.h"
#include "Zorvik/SkinEngine/AddOwnedObject.h"
#include "Zorvik/SkinEngine/CActionTrigger.h"
#include "Zorvik/SkinEngine/CCustomActionFactoryEntry.h"
#include "Zorvik/SkinEngine/COpenUrlFunctionWrapperCommand.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/IAppScriptEngine.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ModelSettingSteps.h"
#include "Zorvik/SkinEngine/ObjectDescriptionAttributes.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/TConnectCommand.h"
#include "Zorvik/SkinEngine/ModelElementSteps.h"

#include <string>

namespace Zorvik::AppEngine {

namespace {

namespace DM = DataModel::Objects;

// Shared by CreateAction, which fails with it, and CreateActionTrigger, which logs it and carries
// on.
constexpr const char* kNoScriptEngine = "no script engine available, cannot use script actions.";

// A missing attribute (null) and one written as "" count as the same; a single blank does not
// count as empty. The null test has to come first, because the second test reads through the
// pointer.
bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// The script of the element's attribute, compiled at its place in the text; null when it does
// not compile or while an item is built only to report.
Core::ICommand* CompileScript(CSkinModelFactory& factory, IAppScriptEngine& engine, const char* attribute,
                              const char* script, const char* id)
{
    // Callers wrap the result in a CAction without looking at it, so in a report build the action
    // still exists under its id and only the script stays away from the engine.
    if (factory.IsReportBuild())
        return nullptr;
    // Without a parser there is no place in the text to give, and a default-built source goes to
    // the engine instead.
    const CSkinParser* parser = factory.GetParser();
    const CTextSource source = parser != nullptr ? parser->GetAttributeSource(attribute) : CTextSource();
    // A missing script is passed on as empty text, while id goes through as it is and is null for
    // the script of an action trigger.
    return engine.CreateScriptCommand(script != nullptr ? script : "", id, source);
}

} // namespace

// Type "Script" is handled here, and every other type goes to the factory entry registered under
// that name. An unused script action counts as success, since nothing refers to it.
bool CSkinModelFactory::CreateAction(const Attributes& attributes)
{
    const char* type = attributes.GetAttribute("type");
    const char* id = attributes.GetAttribute("id");
    // The null test guards the std::string, which must not be built from a null pointer. The
    // comparison is case-sensitive, so "script" would be looked up as a custom type.
    if (type != nullptr && std::string(type) == "Script") {
        // The engine and the id are checked before the test for use, so a script action that
        // nothing uses still reports these two errors.
        IAppScriptEngine* engine = GetScriptEngine();
        if (engine == nullptr) {
            LogMessage(Core::kMessageError, kNoScriptEngine);
            return false;
        }
        if (IsEmpty(id)) {
            LogMessage(Core::kMessageError, "cannot create script action, id field is empty");
            return false;
        }
        // Done before the early return below, so the ids named by an unused action are taken in as
        // well.
        AddRequiredIds(attributes);
        // An action that nobody refers to is neither compiled nor added to the model; this is a
        // normal outcome and not an error.
        if (!GetUsedObjects()->HasName(id))
            return true;
        auto* action = new DM::CAction(CompileScript(*this, *engine, "script", attributes.GetAttribute("script"), id), 1);
        ISkinModel& model = *GetModel();
        ParseEnabledAttribute(*action, attributes, nullptr, model, *GetUsedObjects());
        ParseObjectInfoAttributes(action->GetActionInfo(), attributes, nullptr, GetMessageLog());
        model.AddConnectedAction(id, action, GetUsedObjects(), true);
        ApplyPersistenceFlags(id, attributes);
        return true;
    }
    // A missing type is looked up as "", again to keep null out of the string handling.
    const CCustomActionFactoryEntry* entry = FindActionFactory(type != nullptr ? type : "");
    bool result = false;
    if (entry != nullptr) {
        const CCustomActionTarget target{*GetModel(), *GetObjectsDictionary(), *GetUsedObjects(), GetMessageLog()};
        // Filled in by the entry when the new action has something to connect to by name; it is
        // queued as a link command because such an object may be declared further on in the skin.
        Core::TIReturnCommand<bool>* connect = nullptr;
        result = entry->CreateModelAction(attributes, target, connect);
        AddLinkCommand(connect);
    }
    if (!IsEmpty(id))
        ApplyPersistenceFlags(id, attributes);
    if (entry == nullptr)
        LogMessage(Core::kMessageError, (std::string(type != nullptr ? type : "") + ": unkown action type").c_str());
    return result;
}

// Creates an action around a URL command. The URL is either a quoted literal, connected at once,
// or the id of a string object, connected when the model is linked.
bool CSkinModelFactory::CreateFunctionInvokeAction(const Attributes& attributes)
{
    // A null id has two meanings, and failed tells them apart: an empty id is an error and gives
    // false, an element that nothing uses is skipped and gives true.
    bool failed = false;
    const char* id = UsedElementId(*this, attributes, "Cannot create action, id field is empty.", failed);
    if (id == nullptr)
        return !failed;
    const char* function = attributes.GetAttribute("function");
    if (IsEmpty(function)) {
        LogMessage(Core::kMessageError, "Cannot create action, 'function' field is empty.");
        return false;
    }
    // OpenUrl is the one function known here; the name is compared exactly, including case.
    if (std::string(function) != "OpenUrl") {
        LogMessage(Core::kMessageError, (std::string(function) + ": unkown function").c_str());
        return false;
    }
    const char* url = attributes.GetAttribute("arg_url");
    if (url == nullptr) {
        LogMessage(Core::kMessageError, "Cannot create action, 'arg_url' field is empty.");
        return false;
    }
    ISkinModel& model = *GetModel();
    auto* command = new COpenUrlFunctionWrapperCommand(GetMessageLog());
    // Passes false where the script action and the condition of a trigger pass true: this command
    // is handed to the CAction made below. It is registered before the URL is connected, so the
    // model can disconnect it again.
    model.AddDisconnectable(command, false);
    if (IsQuotedLiteral(url)) {
        // Drops the first and the last character, the quotes: 'abc' has length 5, so 3 characters
        // are taken from offset 1, which gives abc.
        const std::string text(url + 1, std::char_traits<char>::length(url) - 2);
        auto* literal = new DM::CCaptureString(text.c_str());
        AddOwnedObject(model, literal);
        command->Connect(literal);
    } else {
        // The command pointer is kept by the link command until BuildModel runs the link list, so
        // the command has to live until then.
        AddLinkCommand(new TConnectCommand<COpenUrlFunctionWrapperCommand, DM::IConstCaptureString>(
            GetObjectsDictionary(), command, &COpenUrlFunctionWrapperCommand::Connect, url));
    }
    model.AddAction(id, new DM::CAction(command, 1), GetUsedObjects(), true);
    return true;
}

// Makes one trigger for each event id in the list. All of them share the same condition, the same
// async setting and the same action, which is either the element's own script or the action named
// by action_id.
bool CSkinModelFactory::CreateActionTrigger(const Attributes& attributes)
{
    const char* actionId = attributes.GetAttribute("action_id");
    const char* script = attributes.GetAttribute("script");
    if (IsEmpty(actionId) && IsEmpty(script)) {
        LogMessage(Core::kMessageError, "Cannot create action trigger: empty 'action_id' and 'script' attributes.");
        return false;
    }
    // event_ids wins when both attributes are filled. The two are split in the same way, so
    // event_id may hold a list too.
    const char* events = attributes.GetAttribute("event_ids");
    if (IsEmpty(events))
        events = attributes.GetAttribute("event_id");
    if (IsEmpty(events)) {
        LogMessage(Core::kMessageError, "Cannot create action trigger: 'event_id' field is empty.");
        return false;
    }
    ISkinModel& model = *GetModel();
    bool result = true;
    DM::CAction* scriptAction = nullptr;
    if (script != nullptr) {
        if (IAppScriptEngine* engine = GetScriptEngine()) {
            AddRequiredIds(attributes);
            // The script action has no id, so it is reached only through the triggers made below.
            // It is created once, before the loop, and not once for each event.
            scriptAction = new DM::CAction(CompileScript(*this, *engine, "script", script, nullptr), 1);
            model.AddDisconnectable(scriptAction, true);
        } else {
            LogMessage(Core::kMessageError, kNoScriptEngine);
        }
    }
    // Stays null when the element has no condition formula, and is handed to the triggers in that
    // state.
    DM::CParametrizedCaptureParam* condition = nullptr;
    if (const char* formula = attributes.GetAttribute("condition_formula")) {
        if (auto* parsed = Math::BuildParametrizedConstantFormula(formula)) {
            condition = new DM::CParametrizedCaptureParam(parsed);
            // The formula's inputs are queued to be connected later, since the objects they name
            // may not exist yet.
            QueueFormulaInputs(*this, *condition);
            model.AddDisconnectable(condition, true);
        } else {
            LogMessage(Core::kMessageError, "Cannot create action trigger, invalid condition formula.");
            // The element is reported as failed, but the loop below still runs and queues its
            // links, so unknown event or action ids can come to light in the same build.
            result = false;
        }
    }
    const bool async = IsAttributeEqual(attributes, "async", "true");
    const Core::CCharString list(events);
    Core::CCharStringTokenizer eventId(list, ';');
    // For "a.click;b.click" the loop makes two triggers, each connected to its own event.
    for (eventId.First(); !eventId.IsAtEnd(); eventId.Next()) {
        auto* trigger = new CActionTrigger(model.GetThreadInvoker(), GetActionScope());
        model.AddPausable(trigger, true);
        trigger->SetAsync(async);
        trigger->SetCondition(condition);
        // A script action is already at hand and is set directly, taking precedence over
        // action_id; an action known only by its id has to wait for the link stage.
        if (scriptAction != nullptr)
            trigger->SetAction(scriptAction);
        else
            AddLinkCommand(new TConnectCommand<CActionTrigger, DM::IConstAction>(GetObjectsDictionary(), trigger,
                                                                                &CActionTrigger::SetAction, actionId));
        AddLinkCommand(new TConnectCommand<CActionTrigger, Core::IEventProvider>(GetObjectsDictionary(), trigger,
                                                                                &CActionTrigger::ConnectEvent,
                                                                                eventId.GetString()));
    }
    return result;
}

} // namespace Zorvik::AppEngine
