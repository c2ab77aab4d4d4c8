#pragma once

#include "Zorvik/AngelScriptEngine/CASEngine.h"

#include <cstddef>
#include <memory>

namespace Zorvik::AppEngineAngelScript {

// The script engines of skins that went, kept configured for the skins to come: making an
// engine and registering the script API and the base proxy types costs several times what a
// skin's own view and scripts cost. An engine given back starts over first (its modules and
// everything its skin registered go), so no skin sees another's globals. Any thread takes and
// gives back; one thread at a time uses an engine taken.
class CASSkinEnginePool {
public:
    // An idle engine, else the one being prepared ahead once it is ready, else a new one
    // configured; null when one cannot be set up.
    static std::unique_ptr<AngelScriptEngine::CASEngine> Take();
    // Makes one engine ready for the first skin when none is idle or being made: for a thread
    // that works beside the first skin's parse.
    static void PrepareAhead();
    // Keeps the engine for a later Take; one that cannot start over, or one past the idle
    // engines kept, is shut down.
    static void GiveBack(std::unique_ptr<AngelScriptEngine::CASEngine> engine);
    static std::size_t CountIdle();

    // Enough for an editor reopened and a second instance's editor opened; each idle engine
    // holds a few hundred kilobytes.
    static constexpr std::size_t kMaxIdle = 2;
};

} // namespace Zorvik::AppEngineAngelScript
