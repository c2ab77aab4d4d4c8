/*
 * Checks the fixed answers an effect gives its host about itself: a vendor version number made
 * from text, a plug category made from a product category, and yes or no to capability names. The
 * conversions are tested as plain tables, while the process-wide version remembers its first
 * result and so depends on what was called before.
 */
#include "ZorvikExt/VSTPlugin/VSTEffectTables.h"

#include "Platform/Vst2/Vst2Abi.h"
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace ZorvikExt::VSTPlugin;

TEST(VSTEffectTables, VendorVersionFromVersionText)
{
    // "1.2.3" gives 1000 + 200 + 30 = 1230, and in "1.25.3" the two digits of 25 take two places,
    // giving 1253. Parts beyond the fourth place are dropped, text that does not start with a
    // number gives 0, and a first number too large for an int is held at 0x7fffffff.
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"1.2.3", 1230}, {"1.2.3.4", 1234}, {"1.25.3", 1253}, {"2.01", 2010}, {"1.0.5", 1005},
        {"3", 3000}, {"", 0}, {nullptr, 0}, {"1..2", 1020}, {"1.2.3.4.5", 1234}, {"v2", 0}, {"2.5beta", 2500},
        {"99999999999999.1", 0x7fffffff}, {"1.999999999999999999", 1999}};
    for (const auto& c : cases)
        EXPECT_EQ(ComputeVendorVersion(c.text), c.expected) << (c.text != nullptr ? c.text : "(null)");
}

TEST(VSTEffectTables, VendorVersionIsTheFirstInstancesForTheWholeProcess)
{
    // This must be the first call in the process, since a different text used earlier would fix
    // another number. Computed afresh, null would give 0.
    EXPECT_EQ(GetProcessVendorVersion("1.2.3"), 1230);
    EXPECT_EQ(GetProcessVendorVersion("9.9"), 1230);
    EXPECT_EQ(GetProcessVendorVersion(nullptr), 1230);
}

TEST(VSTEffectTables, PlugCategoryOfEveryProductCategory)
{
    namespace DSP = Zorvik::Audio::DSP;
    namespace Vst2 = Platform::Vst2;
    // Several product categories share one host category, such as delay and reverb. Those without
    // a counterpart give 0, as do the bare numbers 15 and -1.
    const int cases[][2] = {{DSP::kCategoryEffect, Vst2::kPlugCategEffect}, {DSP::kCategoryFilter, Vst2::kPlugCategEffect},
        {DSP::kCategoryDistortion, Vst2::kPlugCategEffect}, {DSP::kCategoryModulation, Vst2::kPlugCategEffect},
        {DSP::kCategoryInstrument, Vst2::kPlugCategSynth}, {DSP::kCategoryAnalysis, Vst2::kPlugCategAnalysis},
        {DSP::kCategoryDynamics, Vst2::kPlugCategMastering}, {DSP::kCategoryEQ, Vst2::kPlugCategMastering},
        {DSP::kCategoryDelay, Vst2::kPlugCategRoomFx}, {DSP::kCategoryReverb, Vst2::kPlugCategRoomFx},
        {DSP::kCategoryGenerator, Vst2::kPlugCategGenerator}, {DSP::kCategoryMIDIEffect, 0},
        {DSP::kCategoryUtility, 0}, {DSP::kCategoryUndefined, 0}, {DSP::kCategoryOther, 0}, {15, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PlugCategoryOfProduct(c[0]), c[1]) << c[0];
}

TEST(VSTEffectTables, CanDoAnswersOneForItsCapabilitiesAndZeroOtherwise)
{
    for (const char* yes : {"sizeWindow", "conformsToWindowRules", "sendVstEvents", "sendVstMidiEvent",
             "receiveVstEvents", "receiveVstMidiEvent", "receiveVstTimeInfo", "bypass"})
        EXPECT_EQ(CanDoOfEffect(yes), 1) << yes;
    // Names are compared exactly: a capital letter or a trailing space is enough to turn "bypass"
    // into a no.
    for (const char* no : {"offline", "midiProgramNames", "Bypass", "bypass ", ""})
        EXPECT_EQ(CanDoOfEffect(no), 0) << no;
    EXPECT_EQ(CanDoOfEffect(nullptr), 0);
}

} // namespace
