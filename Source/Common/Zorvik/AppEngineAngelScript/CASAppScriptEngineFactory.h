#pragma once

#include "Zorvik/SkinEngine/IAppScriptEngine.h"

#include <chrono>

namespace Zorvik::AppEngineAngelScript {

// Makes the script engine of a skin model. It has no state; one instance serves the process.
class CASAppScriptEngineFactory : public virtual AppEngine::IAppScriptEngineFactory {
public:
    // A set-up engine owned by the caller, or null when it cannot be set up.
    AppEngine::IAppScriptEngine* CreateScriptEngine() override;

    static CASAppScriptEngineFactory& GetInstance();
    // How long a skin script may run before it is stopped, for the engines made from now on.
    static void SetScriptTimeLimit(std::chrono::milliseconds limit);
};

// Makes skin models get their script engines from this factory, and hands the drawing binding
// to the engines that canvases ask for it: called once at the module's entry, so that a
// skin's scripts run.
void RegisterSkinScripting();

} // namespace Zorvik::AppEngineAngelScript
