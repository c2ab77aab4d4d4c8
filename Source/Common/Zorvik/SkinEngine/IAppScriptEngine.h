#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/SkinEngine/CTextSource.h"

namespace Zorvik::Core {
class ICommand;
class IMessageLog;
} // namespace Zorvik::Core

namespace Zorvik::Runtime {
class IConstDynamicObjectsDictionary;
}

namespace Zorvik::AppEngine {

// Loads the scripts of a skin: compile and load errors go to the given log.
class IScriptLoader {
public:
    // Compiles what LoadScriptText and LoadScriptFile loaded.
    virtual bool CompileScripts(Core::IMessageLog* log) = 0;
    // A command, owned by the caller, that runs the script text; null when it does not compile.
    // Its messages name the places in the source of the characters they are about.
    virtual Core::ICommand* CreateScriptCommand(const char* script, const char* objectId, const CTextSource& source) = 0;
    // The section's rows are the source's from its element's line on (from the first for a file).
    virtual bool LoadScriptText(const char* section, const char* script, Core::IMessageLog* log,
                                const CTextSource& source) = 0;
    virtual bool LoadScriptFile(const char* path, Core::IMessageLog* log) = 0;
    // Registers an optional binding ("OpenGL", "Zv::Graphics") once; true once it is there.
    virtual bool EnableExtension(const char* name) = 0;
    virtual ~IScriptLoader() = default;
};

// Where the skin names an object for its scripts (an id of a "requires"), for the messages
// about that object.
class IScriptObjectPlaces {
public:
    // "look.xml(12:7)"; empty when the skin names the object nowhere it can point at.
    virtual Core::CCharString DescribeObjectPlace(const char* path) const = 0;

protected:
    ~IScriptObjectPlaces() = default;
};

// The script engine of a skin model; the model disconnects and destroys it when it is cleared.
class IAppScriptEngine : public virtual IScriptLoader, public virtual Core::IDisconnect {
public:
    // The places of the objects that PreCompile is given, until set again (null: none known).
    virtual void SetObjectPlaces(const IScriptObjectPlaces* places) { static_cast<void>(places); }
    // Once per root model build, over the objects visible to scripts.
    virtual bool PreCompile(const Runtime::IConstDynamicObjectsDictionary& objects, Core::IMessageLog* log) = 0;
    virtual bool Build(const Runtime::IConstDynamicObjectsDictionary& scriptObjects, int flags) = 0;
    virtual bool DeclareObjectClass(const char* objectId, const char* className) = 0;
};

// Makes the script engine of a model on its first use; null on failure.
class IAppScriptEngineFactory {
public:
    virtual IAppScriptEngine* CreateScriptEngine() = 0;
    virtual ~IAppScriptEngineFactory() = default;
};

} // namespace Zorvik::AppEngine
