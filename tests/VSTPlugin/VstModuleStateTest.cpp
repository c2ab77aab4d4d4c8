/*
 * Checks saving and restoring of state through the VST 2 calls themselves, on a module loaded by
 * CVstTestHost. Each test starts one or two instances, sets parameters, takes the state with
 * effGetChunk and hands bytes back with effSetChunk, then looks at the parameters and at a newly
 * taken chunk. Chunks are compared byte for byte, so the tests rely on equal states being written
 * as equal text.
 */
#include "VstTestHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <limits>
#include <string>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CVstTestHost;

// Returns void because gtest's ASSERT macros leave the function with a plain return. No sample
// rate or block size is set, as these tests process no audio.
void StartStateTestModule(CVstTestHost& host)
{
    ASSERT_TRUE(host.Load(ZORVIK_VST_TEST_MODULE)) << dlerror();
    ASSERT_TRUE(host.Instantiate());
    host.Dispatch(Vst2::effOpen);
    host.Dispatch(Vst2::effMainsChanged, 0, 1);
}

// Copies the bytes out of the buffer the effect points to, so that a chunk can still be compared
// after a later request. No pointer or a size of zero or less gives an empty vector.
std::vector<char> TakeChunk(CVstTestHost& host)
{
    void* data = nullptr;
    const auto size = host.Dispatch(Vst2::effGetChunk, 0, 0, &data);
    if (data == nullptr || size <= 0)
        return {};
    const char* bytes = static_cast<const char*>(data);
    return std::vector<char>(bytes, bytes + size);
}

// Whatever a host writes, a parameter reads back within 0..1: a value that is not a number is
// ignored (it used to be stored, shown as "nan" and saved), infinities are clamped, and the
// state saved afterwards reads back to the very same bytes.
TEST(VstModuleState, HostValuesOutsideTheRangeNeverReachTheState)
{
    CVstTestHost host;
    StartStateTestModule(host);
    Vst2::AEffect* effect = host.GetEffect();
    const struct {
        float written;
        float read;
    } rows[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0.25f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
        {2.0f, 1.0f},
        {-1.0f, 0.0f},
    };
    for (const auto& row : rows) {
        // Gives each row the same known start: the NaN row must still read 0.25 afterwards, while
        // 2.0 must move it to 1.0.
        effect->setParameter(effect, 1, 0.25f);
        effect->setParameter(effect, 1, row.written);
        EXPECT_EQ(effect->getParameter(effect, 1), row.read) << row.written;
        char display[64] = {};
        host.Dispatch(Vst2::effGetParamDisplay, 1, 0, display);
        EXPECT_EQ(std::string(display).find("nan"), std::string::npos) << display;

        const std::vector<char> chunk = TakeChunk(host);
        ASSERT_FALSE(chunk.empty());
        EXPECT_EQ(std::string(chunk.data()).find("nan"), std::string::npos) << row.written;
        // effSetChunk takes a non-const pointer, so it gets a copy and the original stays
        // untouched for the comparison below.
        std::vector<char> given = chunk;
        EXPECT_EQ(host.Dispatch(Vst2::effSetChunk, 0, static_cast<Vst2::VstIntPtr>(given.size()), given.data()), 1);
        EXPECT_EQ(TakeChunk(host), chunk) << row.written;
        EXPECT_EQ(effect->getParameter(effect, 1), row.read) << row.written;
    }
}

TEST(VstModuleState, ChunkCarriesTheStateFromOneInstanceToAnother)
{
    CVstTestHost first;
    CVstTestHost second;
    StartStateTestModule(first);
    StartStateTestModule(second);
    Vst2::AEffect* from = first.GetEffect();
    from->setParameter(from, 1, 0.8f);
    from->setParameter(from, 0, 1.0f);
    const std::vector<char> chunk = TakeChunk(first);
    ASSERT_FALSE(chunk.empty());
    // The text of the state and exactly one terminating zero.
    EXPECT_EQ(chunk.back(), '\0');
    // The string stops at the first zero, so this equality shows that the first zero is also the
    // last byte.
    EXPECT_EQ(std::string(chunk.data()).size() + 1, chunk.size());
    EXPECT_NE(std::string(chunk.data()).find("<Preset"), std::string::npos);

    // Drops the requests made while starting up; what is recorded from here on comes from the
    // restore.
    second.TakeCalls();
    std::vector<char> given = chunk;
    EXPECT_EQ(second.Dispatch(Vst2::effSetChunk, 0, static_cast<Vst2::VstIntPtr>(given.size()), given.data()), 1);
    Vst2::AEffect* to = second.GetEffect();
    EXPECT_FLOAT_EQ(to->getParameter(to, 1), 0.8f);
    EXPECT_EQ(to->getParameter(to, 0), 1.0f);
    // Restored values are not sent back to the host as edits.
    for (const auto& call : second.TakeCalls()) {
        EXPECT_NE(call.opcode, Vst2::audioMasterBeginEdit);
        EXPECT_NE(call.opcode, Vst2::audioMasterEndEdit);
        EXPECT_NE(call.opcode, Vst2::audioMasterAutomate);
    }
    // A host that hands the chunk back without its zero loses nothing of it.
    to->setParameter(to, 1, 0.1f);
    EXPECT_EQ(second.Dispatch(Vst2::effSetChunk, 0, static_cast<Vst2::VstIntPtr>(given.size() - 1), given.data()), 1);
    // The parameter stood at 0.1 just before, so 0.8 can only have come from the shortened chunk.
    EXPECT_FLOAT_EQ(to->getParameter(to, 1), 0.8f);
    EXPECT_EQ(TakeChunk(second), chunk);
}

TEST(VstModuleState, GarbageChunksAreRefusedAndTheStateKept)
{
    CVstTestHost host;
    StartStateTestModule(host);
    Vst2::AEffect* effect = host.GetEffect();
    effect->setParameter(effect, 1, 0.3f);
    const std::vector<char> before = TakeChunk(host);
    // Half of a real chunk: it begins as a valid state does and breaks off before its end.
    const std::string cut = std::string(before.data()).substr(0, before.size() / 2);
    const struct {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"nothing", ""},
        {"only the zero", std::string(1, '\0')},
        {"not XML", "\x01\x02garbage\xff"},
        {"cut in the middle", cut},
        {"another root", "<Other version=\"4\"/>"},
    };
    for (const auto& row : rows) {
        // The vector holds just the row's characters, so the "not XML" row goes in as 10 bytes
        // with no zero behind them. The empty row is sent as a null pointer with size 0.
        std::vector<char> bytes(row.bytes.begin(), row.bytes.end());
        EXPECT_EQ(host.Dispatch(Vst2::effSetChunk, 0, static_cast<Vst2::VstIntPtr>(bytes.size()),
                      bytes.empty() ? nullptr : bytes.data()),
            0)
            << row.what;
        EXPECT_FLOAT_EQ(effect->getParameter(effect, 1), 0.3f) << row.what;
    }
    // Covers the rest of the state too, which the check of parameter 1 in the loop does not see.
    EXPECT_EQ(TakeChunk(host), before);
}

} // namespace
