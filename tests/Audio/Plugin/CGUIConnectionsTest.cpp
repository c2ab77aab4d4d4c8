/*
 * Checks that CGUIConnections::CopyConnections takes over the pointers and options of another
 * record, and that a null source puts the defaults back. The source is filled with a different
 * fake address per entry, so an entry copied into the wrong place would show.
 */
#include "Zorvik/Audio/Plugin/CGUIConnections.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Zorvik::Audio::Plugin::CGUIConnections;

// Distinct fake addresses, never dereferenced: the record only stores and answers them.
template <class T>
T* FakeAddress(std::uintptr_t n)
{
    // Multiplying by 16 keeps the addresses distinct and aligned, for example 1 gives 0x10 and 7
    // gives 0x70. n must not be 0, which would give null and look like an unset entry.
    return reinterpret_cast<T*>(n * 16);
}

TEST(CGUIConnections, CopyingTakesEveryEntryAndNullRestoresTheDefaults)
{
    CGUIConnections source;
    source.pluginModel = FakeAddress<Zorvik::Audio::Plugin::IAudioPluginModel>(1);
    source.historyManager = FakeAddress<Zorvik::Serialization::IHistoryManager>(2);
    source.presetsManager = FakeAddress<Zorvik::Audio::Plugin::IPresetsManager>(3);
    source.dataPaths = FakeAddress<const Zorvik::Audio::Plugin::IAudioPluginDataPath>(4);
    source.customPropertyFactory = FakeAddress<Zorvik::Audio::Plugin::ICustomPropertyFactory>(5);
    source.productInfo = FakeAddress<const Zorvik::Audio::DSP::IConstFilterProductInfo>(6);
    source.maxBlockSize = FakeAddress<Zorvik::Core::TIValue<double>>(7);
    source.options.maxUndoSteps = 7;
    source.options.editorOptions[0] = false;

    CGUIConnections copy;
    copy.CopyConnections(&source);
    EXPECT_EQ(copy.GetPluginModel(), source.pluginModel);
    EXPECT_EQ(copy.GetHistoryManager(), source.historyManager);
    EXPECT_EQ(copy.GetPresetsManager(), source.presetsManager);
    EXPECT_EQ(copy.GetDataPaths(), source.dataPaths);
    EXPECT_EQ(copy.GetCustomPropertyFactory(), source.customPropertyFactory);
    EXPECT_EQ(copy.GetProductInfo(), source.productInfo);
    EXPECT_EQ(copy.GetMaxBlockSize(), source.maxBlockSize);
    // The source never sets this entry, so the copy must answer null too.
    EXPECT_EQ(copy.GetMIDIController(), nullptr);
    EXPECT_EQ(copy.GetOptions().maxUndoSteps, 7u);
    EXPECT_FALSE(copy.GetOptions().editorOptions[0]);

    // The copy is full at this point, so the checks below prove that null clears old entries
    // instead of leaving them.
    copy.CopyConnections(nullptr);
    EXPECT_EQ(copy.GetPluginModel(), nullptr);
    EXPECT_EQ(copy.GetHistoryManager(), nullptr);
    EXPECT_EQ(copy.GetDataPaths(), nullptr);
    EXPECT_EQ(copy.GetMaxBlockSize(), nullptr);
    // Compared with a freshly built options object, so the test still holds if the default number
    // changes.
    EXPECT_EQ(copy.GetOptions().maxUndoSteps, Zorvik::Audio::Plugin::CAudioPluginOptions{}.maxUndoSteps);
    EXPECT_TRUE(copy.GetOptions().editorOptions[0]);
}

} // namespace
