#include "QuilloryProcessingFixture.h"

#include "Zorvik/Audio/DSP/FilterExtensions.h"

#include <gtest/gtest.h>

#include <chrono>

using Zorvik::Tests::CQuilloryProcessingFixture;
using Zorvik::Tests::CQuilloryTestChannels;

namespace {

// A set-up change reloads the script, the old one's shutdown first. Offline, the set-up waits for
// a shutdown that hangs until the watchdog stops it, and for the load after it: the first block
// is the new script's. In real time the set-up waits for the shutdown only a moment, and a block
// that comes while the load still waits passes through; either way the filter counts the blocks
// it let through unprocessed, for a host to ask.
TEST_F(CQuilloryProcessingFixture, AnOfflineSetUpWaitsForTheOldScriptsShutdownAndItsLoad)
{
    namespace DSP = Zorvik::Audio::DSP;
    settings.scriptCallLimit = std::chrono::milliseconds(500);
    for (const bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "in real time");
        auto filter = MakeFilter("void shutdown() { while (true) {} }\n"
                                 "void processBlock(BlockData& data) {\n"
                                 "    for (uint c = 0; c < audioOutputsCount; ++c)\n"
                                 "        for (uint i = 0; i < data.samplesToProcess; ++i)\n"
                                 "            data.samples[c][i] = 2 * data.samples[c][i];\n"
                                 "}\n",
                                 2, 2);
        filter->WaitForScriptLoad();
        DSP::FilterSetupData setup;
        setup.maxBlockSize = 2 * Zorvik::Tests::kBlock;
        setup.inputsCount = 2;
        setup.outputsCount = 2;
        setup.offline = offline;
        filter->Setup(44100.0, setup);
        CQuilloryTestChannels in(2, Zorvik::Tests::kBlock, 0.25f);
        CQuilloryTestChannels out(2, Zorvik::Tests::kBlock, 0.0f);
        Process(*filter, in, out);
        const auto passed = filter->CallExtension(DSP::kExtensionBlocksPassedWhileLoading, 0, 0);
        if (offline) {
            EXPECT_EQ(0.5f, out[0][0]) << "processed by the new script";
            EXPECT_EQ(0, passed);
            EXPECT_EQ(1, filter->CallExtension(DSP::kExtensionScriptFailed, 0, 0)) << "the watchdog stopped the shutdown";
        } else {
            EXPECT_EQ(out[0][0] == 0.25f ? 1 : 0, passed) << out[0][0];
        }
        // In real time the close would not wait for the shutdown that hangs: the load behind it is
        // awaited first, so that the filter ends here and not on a reaper's thread.
        filter->WaitForScriptLoad();
        filter->RequestEnd();
        EXPECT_TRUE(AwaitEndPastHangingShutdown(*filter));
    }
}

} // namespace
