#pragma once

namespace Zorvik::Runtime {
class IDynamicObject;
}

namespace Zorvik::System {
class IThreadInvoker;
class ITimerProvider;
} // namespace Zorvik::System

namespace Zorvik::AppEngine {

// What a custom action sees of the model being built when it looks up the objects it works on.
class IAppModelConnect {
public:
    // Null when no object of that id exists (always null while the skin is only pre-parsed).
    virtual Runtime::IDynamicObject* GetObject(const char* id) = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() = 0;
    virtual System::ITimerProvider* GetTimerProvider() = 0;
    virtual ~IAppModelConnect() = default;
};

} // namespace Zorvik::AppEngine
