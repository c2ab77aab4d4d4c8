#pragma once

#include "Plugins/TestVst2/TestVst2Control.h"
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/PluginHost/IAudioPluginPropertyValue.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <string>

namespace PluginHostTests {

// A variant of the test plug-in, held open by the test so that its settings stay for the load
// and its log can be read afterwards.
class CTestVst2Module {
public:
    // A module file elsewhere (a copy of a variant): its own settings and log.
    struct CAtPath {
        std::string path;
    };
    // The variant copied to the path first.
    struct CCopyOf {
        const char* variant;
        std::string path;
    };

    explicit CTestVst2Module(const char* variant)
        : CTestVst2Module(CAtPath{std::string(ZORVIK_TEST_VST2_FOLDER) + "/" + variant + ".so"})
    {
    }
    explicit CTestVst2Module(const CAtPath& at) : m_path(at.path), m_handle(dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        auto get = m_handle != nullptr ? reinterpret_cast<TestVst2GetControl>(dlsym(m_handle, "TestVst2_GetControl"))
                                       : nullptr;
        m_control = get != nullptr ? get() : nullptr;
        if (m_control != nullptr)
            m_control->reset();
    }
    explicit CTestVst2Module(const CCopyOf& copy) : CTestVst2Module(CopyModule(copy)) {}
    ~CTestVst2Module()
    {
        if (m_handle != nullptr)
            dlclose(m_handle);
    }
    CTestVst2Module(const CTestVst2Module&) = delete;
    CTestVst2Module& operator=(const CTestVst2Module&) = delete;

    bool IsOpen() const { return m_control != nullptr; }
    const char* GetPath() const { return m_path.c_str(); }
    TestVst2Config& Config() { return *m_control->config; }
    TestVst2Log& Log() { return *m_control->log; }
    TestVst2Control& Control() { return *m_control; }

    std::unique_ptr<Zorvik::Audio::VSTHost::CVSTPluginAdapter> Load(int shellPluginID = 0)
    {
        return std::unique_ptr<Zorvik::Audio::VSTHost::CVSTPluginAdapter>(
            static_cast<Zorvik::Audio::VSTHost::CVSTPluginAdapter*>(
                Zorvik::Audio::VSTHost::LoadVSTPlugin(m_path.c_str(), shellPluginID)));
    }

    // How often the host sent the request since the log was emptied.
    int CountOpcode(int opcode) const
    {
        int count = 0;
        for (int i = 0; i < m_control->log->opcodeCount; ++i)
            count += m_control->log->opcodes[i] == opcode ? 1 : 0;
        return count;
    }
    // The value of the last such request; -1 when none.
    long long LastValueOf(int opcode) const
    {
        for (int i = m_control->log->opcodeCount - 1; i >= 0; --i)
            if (m_control->log->opcodes[i] == opcode)
                return m_control->log->values[i];
        return -1;
    }

private:
    static CAtPath CopyModule(const CCopyOf& copy)
    {
        std::filesystem::copy_file(std::string(ZORVIK_TEST_VST2_FOLDER) + "/" + copy.variant + ".so", copy.path);
        return CAtPath{copy.path};
    }

    std::string m_path;
    void* m_handle;
    TestVst2Control* m_control = nullptr;
};

// The effect of the VST 2 plug-in a slot value holds; null when it holds none.
inline Platform::Vst2::AEffect* EffectOf(Zorvik::Audio::PluginHost::IAudioPluginPropertyValue& slot)
{
    auto* adapter = slot.GetPlugin() != nullptr
                        ? dynamic_cast<Zorvik::Audio::VSTHost::CVSTPluginAdapter*>(slot.GetPlugin()->GetItem())
                        : nullptr;
    return adapter != nullptr ? adapter->GetEffect() : nullptr;
}

} // namespace PluginHostTests
