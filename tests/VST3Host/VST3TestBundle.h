#pragma once

#include "VST3TestModule.h"

#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"

#include "pluginterfaces/base/funknown.h"

#include <filesystem>
#include <memory>
#include <string>

#include <dlfcn.h>

// The test plug-in as its bundle, with its behaviours switched through a handle the test
// holds (the adapter's load shares the library): the bundle's folder, the class ids of its
// three audio classes, and whether a library is still loaded.
inline std::string GetTestVst3Bundle(const char* name = "TestVst3")
{
    return (std::filesystem::path(GetTestVst3Path()).parent_path().parent_path().parent_path().parent_path()
            / (std::string(name) + ".vst3"))
        .string();
}

inline Steinberg::FUID GetTestVst3ClassID(int kind)
{
    return Steinberg::FUID(0x7E57A000u + static_cast<Steinberg::uint32>(kind), 0x56535433u, 0x48455245u, 1u);
}

inline bool IsLibraryLoaded(const std::string& path)
{
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        ::dlclose(handle);
    return handle != nullptr;
}

class CVST3TestBehaviour {
public:
    CVST3TestBehaviour() { m_module.ClearLog(); }
    ~CVST3TestBehaviour() { m_module.ClearLog(); }

    void Set(int flags, const char* subCategories = nullptr, int programs = 0) const
    {
        m_module.Find<void (*)(int, const char*, int)>("TestVst3SetBehaviour")(flags, subCategories, programs);
    }
    void SetStates(int component, int controller) const
    {
        m_module.Find<void (*)(int, int)>("TestVst3SetStates")(component, controller);
    }
    TestVst3Lifecycle GetLifecycle() const
    {
        TestVst3Lifecycle lifecycle {};
        m_module.Find<void (*)(TestVst3Lifecycle*)>("TestVst3GetLifecycle")(&lifecycle);
        return lifecycle;
    }

private:
    CVST3TestModule m_module {GetTestVst3Path()};
};

// A class of the test bundle through the adapter.
inline std::unique_ptr<Zorvik::Audio::VST3Host::CVST3PluginAdapter> LoadTestVst3(int kind = TestVst3Full,
                                                                                  std::string* reason = nullptr)
{
    return std::unique_ptr<Zorvik::Audio::VST3Host::CVST3PluginAdapter>(
        Zorvik::Audio::VST3Host::CVST3PluginAdapter::LoadPlugin(GetTestVst3Bundle().c_str(), GetTestVst3ClassID(kind),
                                                               reason));
}
