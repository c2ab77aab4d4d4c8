#pragma once

#include "Audio/Plugin/InternalsFixture.h"
#include "Audio/Plugin/TestPluginGUI.h"
#include "System/TestTimerProvider.h"
#include "TempFolder.h"
#include "VSTPlugin/VstTestHost.h"
#include "VSTTestModule/TestGainFilter.h"
#include "ZorvikExt/VSTPlugin/CVSTPlug.h"

#include <vector>

namespace ZorvikTest {

// The effect around the test product's filter, made in this process with settings in a
// temporary folder and timers the test ticks, hosted by the recording test host: opened, at
// 44100 Hz with blocks of 512, resumed.
struct CPlugHarness {
    // With an editor, the product has an editor object of 320 by 200.
    explicit CPlugHarness(std::vector<std::string> hostCapabilities = {}, bool withEditor = false)
    {
        host.capabilities = std::move(hostCapabilities);
        host.InstantiateWith([this, withEditor](Platform::Vst2::audioMasterCallback callback) {
            Zorvik::Audio::Plugin::CAudioPluginDefinition definition;
            filter = new CTestGainFilter;
            definition.filter = filter;
            definition.productInfo = &product;
            if (withEditor)
                definition.gui = gui = new CTestPluginGUI(Zorvik::Core::C2DSize(320, 200));
            plug = new ZorvikExt::VSTPlugin::CVSTPlug(callback, definition, &settings, &timers);
            return plug->getAeffect();
        });
        host.Dispatch(Platform::Vst2::effOpen);
        host.Dispatch(Platform::Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
        host.Dispatch(Platform::Vst2::effSetBlockSize, 0, 512);
        host.Dispatch(Platform::Vst2::effMainsChanged, 0, 1);
    }

    Platform::Vst2::AEffect* Effect() { return host.GetEffect(); }
    Platform::Vst2::VstIntPtr Dispatch(int opcode, int index = 0, Platform::Vst2::VstIntPtr value = 0,
        void* ptr = nullptr, float opt = 0.0f)
    {
        return host.Dispatch(opcode, index, value, ptr, opt);
    }
    // A stereo block of the given level through processReplacing on the audio thread.
    void ProcessLevel(float level, int frames = 512)
    {
        std::vector<float> left(frames, level), right(frames, level), outLeft(frames), outRight(frames);
        float* inputs[2] = {left.data(), right.data()};
        float* outputs[2] = {outLeft.data(), outRight.data()};
        host.Process(inputs, outputs, frames);
    }
    // The latency report and every other timer of the instance, once.
    void TickTimers() { timers.TickAll(); }

    Zorvik::Tests::LongTemporaryFolder longTemporaryFolder;
    Zorvik::Tests::TempFolder folder;
    CInternalsTestSettings settings{folder};
    CRecordingTimers timers;
    Zorvik::Audio::DSP::CFilterProductInfo product{"Zorvik Tests", "Test Gain Product", "1.2.3", "", "",
        Zorvik::Audio::DSP::kCategoryEffect, "Test Gain"};
    CTestGainFilter* filter = nullptr;
    CTestPluginGUI* gui = nullptr;
    ZorvikExt::VSTPlugin::CVSTPlug* plug = nullptr;
    // Last, so the instance is closed before the rest goes.
    CVstTestHost host;
};

} // namespace ZorvikTest
