#pragma once

#include "Zorvik/AngelScriptEngine/CASCommand.h"
#include "Zorvik/SkinEngine/CTextSource.h"

#include <cstddef>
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
    // Where a script's text comes from: its messages name the place of the character they are
    // about, told from the source again only when one is made.
    struct CPlacing {
        AppEngine::CTextSource source;
        // The text's rows are counted from this one plus 1.
        int lineOffset = 0;
        // The text as the skin gave it, to know the source still holds it.
        std::size_t textHash = 0;
        // What the text's "this" stands for.
        std::string substitution;
    };
    struct CRecord {
        std::string code;
        std::string sectionName;
        CPlacing placing;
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
