/*
 * Loads a VST 3 module from a path, runs its entry function and takes its factory, then brings one
 * audio class of that factory to the initialised state. Standard entry points and the test
 * plug-in's own logging functions are looked up by name through the same library handle. Both
 * classes report failure through their state, not by throwing, so a test asks IsLoaded and IsReady
 * before going on. A plug-in object holds pointers into the library, so the module must be
 * declared before it and destroyed after it.
 */
#pragma once

#include "TestVst3Log.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstring>
#include <memory>
#include <string>

#include <dlfcn.h>

// A VST 3 module opened with dlopen, and one plug-in of it brought up as a host does: the
// component, its processor and its controller, initialised. Module loading itself belongs to
// the plug-in adapter; the tests only need the plug-in's objects.
class CVST3TestModule {
public:
    // A failed open leaves both members null, and the destructor then has nothing to undo.
    explicit CVST3TestModule(const char* path)
    {
        // RTLD_NOW makes an unresolved symbol fail here and not at its first call; RTLD_LOCAL
        // keeps the module's symbols from satisfying those of libraries loaded later.
        m_handle = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (m_handle == nullptr)
            return;
        using Entry = bool (*)(void*);
        // The entry function has to run before the factory is asked for. A module without one is
        // accepted, and its answer is not looked at.
        if (auto entry = reinterpret_cast<Entry>(::dlsym(m_handle, "ModuleEntry")); entry != nullptr)
            entry(m_handle);
        using GetFactory = Steinberg::IPluginFactory* (*)();
        // The reference returned here belongs to this object, which gives it back in the
        // destructor.
        if (auto get = reinterpret_cast<GetFactory>(::dlsym(m_handle, "GetPluginFactory")); get != nullptr)
            m_factory = get();
    }
    // A copy would release the same factory and close the same handle a second time.
    CVST3TestModule(const CVST3TestModule&) = delete;
    CVST3TestModule& operator=(const CVST3TestModule&) = delete;
    // Undoes the constructor in reverse: the factory's code lives in the library, so its release
    // comes before ModuleExit, and dlclose comes last.
    ~CVST3TestModule()
    {
        if (m_factory != nullptr)
            m_factory->release();
        if (m_handle != nullptr) {
            using Exit = bool (*)();
            if (auto exit = reinterpret_cast<Exit>(::dlsym(m_handle, "ModuleExit")); exit != nullptr)
                exit();
            ::dlclose(m_handle);
        }
    }

    // False also for a library that opened but gave no factory, although Find still works on it.
    bool IsLoaded() const { return m_factory != nullptr; }
    Steinberg::IPluginFactory* GetFactory() const { return m_factory; }

    // F must be the exact function pointer type of the exported symbol, since the cast checks
    // nothing. The result is null without a library or without that symbol; the log methods below
    // call it directly, so they need the test plug-in's module.
    template <class F>
    F Find(const char* name) const
    {
        return m_handle != nullptr ? reinterpret_cast<F>(::dlsym(m_handle, name)) : nullptr;
    }

    // The test plug-in's log.
    void ClearLog() const { Find<void (*)()>("TestVst3ClearLog")(); }
    long long GetCallsCount() const { return Find<long long (*)()>("TestVst3CallsCount")(); }
    TestVst3Call GetCall(long long index) const
    {
        // Zeroed first, so whatever the lookup does not write reads as zero; its bool answer is
        // dropped.
        TestVst3Call call {};
        Find<bool (*)(long long, TestVst3Call*)>("TestVst3GetCall")(index, &call);
        return call;
    }
    // With 5 calls logged this reads index 4; with an empty log it asks for index -1.
    TestVst3Call GetLastCall() const { return GetCall(GetCallsCount() - 1); }
    bool WaitForCalls(long long count, int milliseconds) const
    {
        return Find<bool (*)(long long, int)>("TestVst3WaitForCalls")(count, milliseconds);
    }
    TestVst3ViewLog GetViewLog() const
    {
        TestVst3ViewLog log {};
        Find<void (*)(TestVst3ViewLog*)>("TestVst3GetViewLog")(&log);
        return log;
    }
    bool WriteViewPipe() const { return Find<bool (*)()>("TestVst3WriteViewPipe")(); }

private:
    void* m_handle = nullptr;
    Steinberg::IPluginFactory* m_factory = nullptr;
};

// One plug-in of a module: its component (with its processor) and its controller, the
// component's own when it is one.
class CVST3TestPlugin {
public:
    // The first audio class whose name is the given one (null: the first audio class).
    CVST3TestPlugin(const CVST3TestModule& module, const char* name = nullptr)
    {
        Steinberg::IPluginFactory* factory = module.GetFactory();
        // Stops at the first component made. A matching class that fails to instantiate leaves the
        // pointer null, so the search goes on to the next one.
        for (int i = 0; factory != nullptr && i < factory->countClasses() && component == nullptr; ++i) {
            Steinberg::PClassInfo info;
            if (factory->getClassInfo(i, &info) != Steinberg::kResultOk
                || std::strcmp(info.category, kVstAudioEffectClass) != 0
                || (name != nullptr && std::strcmp(info.name, name) != 0))
                continue;
            void* made = nullptr;
            if (factory->createInstance(info.cid, Steinberg::Vst::IComponent::iid, &made) == Steinberg::kResultOk)
                component = static_cast<Steinberg::Vst::IComponent*>(made);
        }
        // When initialize fails the component stays set but the processor is null, so IsReady is
        // false and the destructor still releases the component.
        if (component == nullptr || component->initialize(&m_host) != Steinberg::kResultOk)
            return;
        void* processorObject = nullptr;
        if (component->queryInterface(Steinberg::Vst::IAudioProcessor::iid, &processorObject) == Steinberg::kResultOk)
            processor = static_cast<Steinberg::Vst::IAudioProcessor*>(processorObject);
        void* controllerObject = nullptr;
        // A component that is its own controller was initialised just above, so it must not be
        // initialised or terminated again through this second interface.
        if (component->queryInterface(Steinberg::Vst::IEditController::iid, &controllerObject) == Steinberg::kResultOk) {
            controller = static_cast<Steinberg::Vst::IEditController*>(controllerObject);
            m_separateController = false;
            return;
        }
        // A separate controller is an object of its own with its own initialize. It is not
        // connected to the component here, nor given its state.
        Steinberg::TUID controllerId;
        if (component->getControllerClassId(controllerId) == Steinberg::kResultOk
            && factory->createInstance(controllerId, Steinberg::Vst::IEditController::iid, &controllerObject)
                   == Steinberg::kResultOk) {
            controller = static_cast<Steinberg::Vst::IEditController*>(controllerObject);
            controller->initialize(&m_host);
        }
    }
    CVST3TestPlugin(const CVST3TestPlugin&) = delete;
    CVST3TestPlugin& operator=(const CVST3TestPlugin&) = delete;
    // Each pointer holds its own reference, even when two of them lead to one object, so each is
    // released. Terminate comes before the release that may destroy the object.
    ~CVST3TestPlugin()
    {
        if (controller != nullptr) {
            if (m_separateController)
                controller->terminate();
            controller->release();
        }
        if (processor != nullptr)
            processor->release();
        if (component != nullptr) {
            component->terminate();
            component->release();
        }
    }

    // The controller is not required: a class without one still counts as ready.
    bool IsReady() const { return component != nullptr && processor != nullptr; }

    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IAudioProcessor* processor = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;

private:
    // Handed to the plug-in by address; as a member it is still alive while the destructor's body
    // terminates the objects.
    Steinberg::Vst::HostApplication m_host;
    bool m_separateController = true;
};

// The macro must be defined as a string where this header is included.
inline const char* GetTestVst3Path()
{
    return ZORVIK_TEST_VST3;
}
