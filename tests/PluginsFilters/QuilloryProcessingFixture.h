#pragma once

#include "PluginsFilters/CQuilloryFilter.h"
#include "Platform/System/UserFolders.h"
#include "QuilloryTestChannels.h"
#include "TempFolder.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"
#include "Zorvik/Audio/MIDI/IMIDITarget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace Zorvik::Tests {

// A scripted filter whose script stays the one in the factory folder, as a player's does.
class CProcessingTestFilter : public PluginsFilters::CQuilloryFilter {
public:
    using CQuilloryFilter::CQuilloryFilter;
    using CQuilloryFilter::WaitForScriptLoad;

    const char* GetRequestedScriptPath(const Zorvik::Audio::DSP::IConstFilterProperties&) const override
    {
        return "%FACTORY_SCRIPTS_PATH%/default.cxx";
    }

    std::string ReadLog()
    {
        FlushLog();
        return ReadFile(GetLogFilePath());
    }
};

constexpr int kBlock = 16;

// Scripted filters in folders of their own, their scripts written into the factory folder.
class CQuilloryProcessingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::RedirectUserFolders(home.GetPath().c_str());
        settings.scriptsFolder = factory.GetPath().c_str();
        settings.scriptFileName = "default.cxx";
    }
    // The log's writer is done with the home before it goes.
    void TearDown() override
    {
        Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
        Platform::RedirectUserFolders(nullptr);
    }

    // A filter running the script, set up at 48 kHz; setting it up loads the script.
    std::unique_ptr<CProcessingTestFilter> MakeFilter(const std::string& script, int ins, int outs)
    {
        factory.WriteFile("default.cxx", script);
        auto filter = std::make_unique<CProcessingTestFilter>(settings, ins, outs);
        Zorvik::Audio::DSP::FilterSetupData setup;
        setup.maxBlockSize = kBlock;
        setup.inputsCount = ins;
        setup.outputsCount = outs;
        filter->Setup(48000.0, setup);
        return filter;
    }

    void Process(PluginsFilters::CQuilloryFilter& filter, CQuilloryTestChannels& in, CQuilloryTestChannels& out,
                 const Zorvik::Containers::IConstVector<Zorvik::Audio::MIDI::IConstMIDIEvent>* midiIn = nullptr,
                 Zorvik::Audio::MIDI::IMIDITarget* midiOut = nullptr)
    {
        Zorvik::Audio::DSP::FilterProcessData data;
        data.inputs = &in.Streams();
        data.outputs = &out.Streams();
        data.samplesCount = kBlock;
        data.midiInput = midiIn;
        data.midiOutput = midiOut;
        filter.Process(data);
    }

    // Whether the filter's threads end, its script's shutdown hanging: while the shutdown hangs,
    // AwaitEnd only looks (a host's thread waits for no shutdown that hangs), so it is asked again
    // until the watchdog has stopped the shutdown. The limit bounds a hang only.
    static bool AwaitEndPastHangingShutdown(PluginsFilters::CQuilloryFilter& filter)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!filter.AwaitEnd(std::chrono::seconds(60))) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    LongTemporaryFolder longTemporaryFolder;
    TempFolder home;
    TempFolder factory;
    PluginsFilters::PlayerSettings settings;
};

} // namespace Zorvik::Tests
