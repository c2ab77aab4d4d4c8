#pragma once

namespace Zorvik::AppEngine {

class IAppScriptEngineFactory;

// The script engine factory that model factories give to every root model they fill. Null
// until the skin scripting registers its engine, so models without scripting make no engine.
// Both operations may be called from any thread; the factory is not owned.
IAppScriptEngineFactory* GetDefaultScriptEngineFactory();
// Returns the previous factory.
IAppScriptEngineFactory* SetDefaultScriptEngineFactory(IAppScriptEngineFactory* factory);

} // namespace Zorvik::AppEngine
