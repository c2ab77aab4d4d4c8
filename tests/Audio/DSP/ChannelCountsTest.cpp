/*
 * Checks how a pair of channel counts is completed when a side is zero, once on plain integers and
 * once on a CIOConfiguration built from the same row, so that both paths must give the same
 * answer.
 */
#include "Zorvik/Audio/DSP/CIOConfiguration.h"
#include "Zorvik/Audio/DSP/ChannelCounts.h"

#include <gtest/gtest.h>

namespace {

TEST(ChannelCounts, AMissingSideTakesTheOtherElseStereo)
{
    struct Row {
        int inputs;
        int outputs;
        int expectedInputs;
        int expectedOutputs;
    };
    const Row rows[] = {{0, 0, 2, 2}, {0, 6, 6, 6}, {1, 0, 1, 1}, {3, 5, 3, 5}};
    for (const Row& row : rows) {
        int inputs = row.inputs;
        int outputs = row.outputs;
        Zorvik::Audio::DSP::CompleteChannelCounts(inputs, outputs);
        EXPECT_EQ(inputs, row.expectedInputs) << row.inputs << "/" << row.outputs;
        EXPECT_EQ(outputs, row.expectedOutputs) << row.inputs << "/" << row.outputs;

        const Zorvik::Audio::DSP::CIOConfiguration configuration(row.inputs, row.outputs);
        // Wiping both values to -1 makes the next checks pass only if GetChannelCounts writes both
        // references.
        inputs = outputs = -1;
        Zorvik::Audio::DSP::GetChannelCounts(configuration, inputs, outputs);
        EXPECT_EQ(inputs, row.expectedInputs) << "configuration " << row.inputs << "/" << row.outputs;
        EXPECT_EQ(outputs, row.expectedOutputs) << "configuration " << row.inputs << "/" << row.outputs;
    }
}

} // namespace
