#pragma once

#include "Zorvik/AngelScriptEngine/CASCommand.h"

#include <memory>
#include <string>

namespace Zorvik::AppEngineAngelScript {

class CASAppScriptEngine;

// A command that a skin script engine handed out for an inline script. It runs once the
// engine compiled it; a run the engine's watchdog had to stop leaves it inert until the skin
// loads again, and so does the engine's reset. The first run that fails (a script exception)
// tells why in the engine's run log; later ones fail silently, since a script run at every
// change of a value would repeat it without end.
class CASAppScriptCommand : public AngelScriptEngine::CASCommand {
public:
    // What the engine keeps of a command: shared, so that a command destroyed before the
    // engine's reset is forgotten instead of reached.
    struct CRecord {
        std::string substitution;
        std::string code;
        std::string sectionName;
        int lineOffset = 0;
        CASAppScriptCommand* command = nullptr;
    };

    CASAppScriptCommand(CASAppScriptEngine& engine, std::shared_ptr<CRecord> record);
    ~CASAppScriptCommand() override;

    bool Execute() override;

private:
    // Only used while the command has a script: the engine takes every script back before it goes.
    CASAppScriptEngine& m_engine;
    std::shared_ptr<CRecord> m_record;
    bool m_failureTold = false;
};

} // namespace Zorvik::AppEngineAngelScript
