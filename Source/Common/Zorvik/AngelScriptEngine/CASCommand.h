#pragma once

#include "Zorvik/AngelScriptEngine/IASScript.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/TOwnership.h"

namespace Zorvik::AngelScriptEngine {

// Runs a compiled snippet as a framework command, its messages going to the given log.
class CASCommand : public Core::ICommand {
public:
    CASCommand(IASScript* script, bool owned, Core::IMessageLog* log);

    // Without a snippet the command fails.
    bool Execute() override;

    void SetScript(IASScript* script, bool owned) { m_script.Set(script, owned ? 1 : 0); }
    IASScript* GetScript() const { return m_script.Get(); }

private:
    Core::TOwnership<IASScript> m_script;
    Core::IMessageLog* m_log;
};

} // namespace Zorvik::AngelScriptEngine
