#pragma once

#include "Platform/Vst2/Vst2Abi.h"

#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace ZorvikTest {

namespace Vst2 = Platform::Vst2;

// Whether the condition holds by the limit, looked at every 20 ms.
inline bool EventuallyTrue(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

inline Vst2::VstIntPtr Answer(Vst2::AEffect*, int opcode, int, Vst2::VstIntPtr, void*, float)
{
    return opcode == Vst2::audioMasterVersion ? 2400 : 0;
}

// A host of the plainest kind: everything on the calling thread, so that a forked child has it
// whole.
struct CPlainHost {
    void* module = nullptr;
    Vst2::AEffect* (*entry)(Vst2::audioMasterCallback) = nullptr;
    Vst2::AEffect* effect = nullptr;
    // What the instances call back.
    Vst2::audioMasterCallback callback = &Answer;

    bool Load(const std::string& path)
    {
        module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
            return false;
        entry = reinterpret_cast<Vst2::AEffect* (*)(Vst2::audioMasterCallback)>(dlsym(module, "VSTPluginMain"));
        effect = MakeEffect();
        return effect != nullptr;
    }
    // Another instance through the entry point; null when none was made.
    Vst2::AEffect* MakeEffect() const { return entry != nullptr ? entry(callback) : nullptr; }
    Vst2::VstIntPtr Dispatch(int opcode, int index = 0, Vst2::VstIntPtr value = 0, float opt = 0.0f) const
    {
        return effect->dispatcher(effect, opcode, index, value, nullptr, opt);
    }
    void Start(float rate, int frames)
    {
        Dispatch(Vst2::effSetSampleRate, 0, 0, rate);
        Dispatch(Vst2::effSetBlockSize, 0, frames);
        Dispatch(Vst2::effMainsChanged, 0, 1);
    }
    // Whether the blocks came out finite.
    bool Play(int blocks, int frames) const
    {
        std::vector<float> in(static_cast<std::size_t>(frames), 0.25f);
        std::vector<std::vector<float>> out(8, std::vector<float>(static_cast<std::size_t>(frames)));
        std::vector<float*> inputs(8, in.data());
        std::vector<float*> outputs;
        for (auto& channel : out)
            outputs.push_back(channel.data());
        bool finite = true;
        for (int block = 0; block < blocks; ++block) {
            effect->processReplacing(effect, inputs.data(), outputs.data(), frames);
            finite = finite && std::isfinite(out[0].front()) && std::isfinite(out[1].back());
        }
        return finite;
    }
    void Close()
    {
        Dispatch(Vst2::effMainsChanged, 0, 0);
        Dispatch(Vst2::effClose);
        effect = nullptr;
    }
    void Unload()
    {
        dlclose(module);
        module = nullptr;
    }
};

// LD_PRELOAD's value for a new process of this program with the library preloaded: a sanitizer's
// run-time library this program loaded as a shared one has to come first there.
inline std::string PreloadWith(const std::string& library)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos &&
            (line.find("libclang_rt.asan") != std::string::npos || line.find("/libasan.so") != std::string::npos))
            return line.substr(path) + " " + library;
    }
    return library;
}

// Whether the module is unmapped, or goes once nothing of it runs: a thread of it that outlived
// the host's unload holds it, and the next unload in the process (this dlclose here) takes it.
inline bool ModuleGoes(const std::string& path, std::chrono::milliseconds limit)
{
    return EventuallyTrue([&path] {
        void* still = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (still == nullptr)
            return true;
        dlclose(still);
        return false;
    }, limit);
}

} // namespace ZorvikTest
