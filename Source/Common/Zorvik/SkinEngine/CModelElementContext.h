#pragma once

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::Core {
class IMessageLog;
template <class R> class TIReturnCommand;
} // namespace Zorvik::Core

namespace Zorvik::AppEngine {

class CBuildCommandList;
class CSkinParser;
class IAppScriptEngine;
class IConstAppObjectsDictionary;
class ISkinModel;
class ISkinModelExposure;

// What the MODEL element handlers share while one model text is read: the model they fill, the
// model above it (a collection item's), the names the skin uses, the ids declared persistent or
// visible to scripts, the log and the parser reading the text. Nothing here is owned.
class CModelElementContext {
public:
    CModelElementContext(ISkinModel& model, ISkinModelExposure& persistentNames, Core::IMessageLog* log)
        : m_model(model), m_persistentNames(persistentNames), m_log(log)
    {
    }

    ISkinModel& GetModel() const { return m_model; }
    ISkinModel* GetParentModel() const { return m_parentModel; }
    void SetParentModel(ISkinModel* parent) { m_parentModel = parent; }
    // The parent's model when there is one, else the model filled: its dictionary holds every
    // object of the text, and its name sets decide what is built.
    ISkinModel& GetTargetModel() const { return m_parentModel != nullptr ? *m_parentModel : m_model; }
    ISkinModelExposure& GetUsedNames() const;
    ISkinModelExposure& GetExposedNames() const;

    // Where the references between objects are resolved once every object exists: the target
    // model's dictionary.
    const IConstAppObjectsDictionary& GetDictionary() const;
    // The steps that connect objects when the model is built; the context takes the step
    // (deleted at once without a list).
    void SetLinkCommands(CBuildCommandList* commands) { m_linkCommands = commands; }
    void QueueLink(Core::TIReturnCommand<bool>* command) const;

    // The parser whose current file and line name the scripts of elements; may be null.
    const CSkinParser* GetParser() const { return m_parser; }
    void SetParser(const CSkinParser* parser) { m_parser = parser; }
    // While an item is built only to report what it would make, no script is compiled.
    bool IsReportBuild() const { return m_reportBuild; }
    void SetReportBuild(bool reportBuild) { m_reportBuild = reportBuild; }

    Core::IMessageLog* GetLog() const { return m_log; }
    // Severity 0 error, 1 warning, 2 information; nothing without a log.
    void Log(int severity, const char* text) const;
    // "persistent" "true" adds the id to the persistent names, "exposed" "true" to the names
    // that scripts see.
    void ApplyPersistenceFlags(const char* id, const Containers::IConstNamedAttributes& attributes) const;
    // The script engine of the target model, made on first use; null without one.
    IAppScriptEngine* GetScriptEngine() const;

private:
    ISkinModel& m_model;
    ISkinModel* m_parentModel = nullptr;
    ISkinModelExposure& m_persistentNames;
    CBuildCommandList* m_linkCommands = nullptr;
    Core::IMessageLog* m_log;
    const CSkinParser* m_parser = nullptr;
    bool m_reportBuild = false;
};

} // namespace Zorvik::AppEngine
