/*
 * Checks the adapters that stand between a plug-in's parameters and the host. A value can be
 * written by the plug-in, by the host or by the output step, and each path differs in whom it
 * tells: listeners, the effect's setParameter, or the host's automation. The test effect records
 * the last two in separate lists, so a test can compare the exact sequence of calls. The last test
 * covers the change flag that all the writing paths share.
 */
#include "ZorvikExt/VSTPlugin/CVSTParamsAdapter.h"

#include "NotificationCounter.h"
#include "Zorvik/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zorvik/Audio/Plugin/CMIDICCSetting.h"
#include "Zorvik/Audio/Plugin/IPluginGUIConnections.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using Zorvik::DataModel::Objects::CParamInfo;
using namespace ZorvikExt::VSTPlugin;

// An opcode of -1 marks a setParameter call, which has no host opcode. Floats are compared
// exactly, so the expected values must be the very floats the adapter computes.
struct AdapterHostCall {
    int opcode;
    int index;
    float opt;
    bool operator==(const AdapterHostCall&) const = default;
};

// Records what the adapters ask of the effect and, through it, of the host.
class CAdapterTestEffect : public Platform::AudioEffectX {
public:
    CAdapterTestEffect() : AudioEffectX(&CAdapterTestEffect::Host, 1, 2) { getAeffect()->user = this; }
    void processReplacing(float**, float**, Vst2::VstInt32) override {}
    // Only records: the value does not come back to the adapter, so what a test reads there is the
    // adapter's own doing.
    void setParameter(Vst2::VstInt32 index, float value) override { setCalls.push_back({-1, index, value}); }

    std::vector<AdapterHostCall> hostCalls;
    std::vector<AdapterHostCall> setCalls;

private:
    static Vst2::VstIntPtr Host(Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr, void*, float opt)
    {
        if (auto* self = static_cast<CAdapterTestEffect*>(effect->user))
            self->hostCalls.push_back({opcode, index, opt});
        return 0;
    }
};

// Two parameters 0..10 (defaults 5 and 2) with linear settings over the whole range.
struct CAdapterFixture {
    // With a linear 0..10 range the normalized value is the value divided by ten, so 7.5 becomes
    // 0.75.
    CAdapterFixture()
    {
        infos.GetVector().Resize(2, true);
        infos.GetVector()[0].Assign(CParamInfo(2, 0, 10, 5, "A"));
        infos.GetVector()[1].Assign(CParamInfo(2, 0, 10, 2, "B"));
        settings.GetVector().Resize(2, true);
        for (int i = 0; i < 2; ++i) {
            settings.GetVector()[i].SetMin(0.0);
            settings.GetVector()[i].SetMax(10.0);
            settings.GetVector()[i].SetCurve(Zorvik::Audio::Plugin::CMIDICCSetting::LinearCurve);
        }
        // The last argument is the host index of the first adapter: inputs get 3 and 4, outputs 5
        // and 6.
        adapters.Build(&effect, infos, settings, 3);
        outputs.Build(&effect, infos, settings, 5);
    }
    // Declared first, so it is destroyed after the adapters that were given its address.
    CAdapterTestEffect effect;
    Zorvik::Audio::DSP::TFilterInfos<CParamInfo, Zorvik::DataModel::Objects::IConstParamInfo> infos;
    Zorvik::CoreUtilities::TDynamicCollection<Zorvik::Audio::Plugin::CMIDICCSetting, Zorvik::Audio::Plugin::IMIDICCSetting>
        settings;
    CVSTParamsAdapter adapters;
    CConstVSTParamsAdapter outputs;
};

TEST(VSTParamAdapter, BuiltWithDefaultsAndHostIndexesFromTheFirst)
{
    CAdapterFixture f;
    ASSERT_EQ(f.adapters.GetCount(), 2);
    EXPECT_EQ(f.adapters.GetAt(1)->GetValue(), 2.0);
    EXPECT_STREQ(f.adapters.GetAt(1)->GetInfo().GetName(), "B");
    EXPECT_EQ(f.adapters.GetAdapter(1)->GetHostIndex(), 4);
    EXPECT_FLOAT_EQ(f.adapters.GetAdapter(0)->GetNormalized(), 0.5f);
    // One past the end answers null and does not fail.
    EXPECT_EQ(f.adapters.GetAt(2), nullptr);
}

TEST(VSTParamAdapter, OnlyWritesInsideAGestureAreAutomation)
{
    CAdapterFixture f;
    CVSTParamAdapter& a = *f.adapters.GetAdapter(0);
    CNotificationCounter changed;
    a.GetValueChangedEvent()->AddListener(&changed);
    // Listeners stay silent, yet the effect still gets setParameter with 0.5, the first entry of
    // the expected setCalls.
    a.SetValue(5.0);
    EXPECT_EQ(changed.count, 0) << "the current value changes nothing";
    // Nested gestures reach the host as one begin and one end, with the automation of 0.75 between
    // them.
    a.BeginCapture();
    a.BeginCapture();
    a.SetValue(7.5);
    a.EndCapture();
    a.EndCapture();
    // Outside a gesture the value still changes, notifies and reaches setParameter as 1.0, but no
    // automation is sent.
    a.SetValue(10.0);
    EXPECT_EQ(changed.count, 2);
    EXPECT_EQ(f.effect.hostCalls, (std::vector<AdapterHostCall>{{Vst2::audioMasterBeginEdit, 3, 0.0f},
                                      {Vst2::audioMasterAutomate, 3, 0.75f}, {Vst2::audioMasterEndEdit, 3, 0.0f}}));
    EXPECT_EQ(f.effect.setCalls, (std::vector<AdapterHostCall>{{-1, 3, 0.5f}, {-1, 3, 0.75f}, {-1, 3, 1.0f}}));
    // The counter is destroyed before the fixture, so it is taken off while both still exist.
    a.GetValueChangedEvent()->RemoveListener(&changed);
}

TEST(VSTParamAdapter, WithoutHostNotificationGesturesStayInside)
{
    CAdapterFixture f;
    // This silences begin, automate and end alike, while setParameter still gets 4.0 as 0.4 at
    // host index 4.
    f.adapters.SetHostNotification(false);
    CVSTParamAdapter& a = *f.adapters.GetAdapter(1);
    a.BeginCapture();
    a.SetValue(4.0);
    a.EndCapture();
    EXPECT_TRUE(f.effect.hostCalls.empty());
    EXPECT_EQ(f.effect.setCalls, (std::vector<AdapterHostCall>{{-1, 4, 0.4f}}));
}

TEST(VSTParamAdapter, HostWritesAreClampedAndNeverSentBack)
{
    CAdapterFixture f;
    CVSTParamAdapter& a = *f.adapters.GetAdapter(0);
    CNotificationCounter changed;
    a.GetValueChangedEvent()->AddListener(&changed);
    // 0.5 stands for the default 5.0, so nothing changes and no one is notified.
    a.SetNormalized(0.5f);
    EXPECT_EQ(changed.count, 0);
    const struct {
        float normalized;
        double value;
    } cases[] = {{0.25f, 2.5}, {1.5f, 10.0}, {-3.0f, 0.0}};
    for (const auto& c : cases) {
        a.SetNormalized(c.normalized);
        EXPECT_DOUBLE_EQ(a.GetValue(), c.value) << c.normalized;
    }
    EXPECT_EQ(changed.count, 3);
    EXPECT_TRUE(f.effect.hostCalls.empty());
    // A value that came from the host must not return to it, or the two would answer each other.
    EXPECT_TRUE(f.effect.setCalls.empty());
    a.GetValueChangedEvent()->RemoveListener(&changed);
}

TEST(VSTParamAdapter, OutputValuesGoToTheHostWithoutAutomation)
{
    CAdapterFixture f;
    CVSTParamAdapter& a = *f.adapters.GetAdapter(1);
    // The gesture is opened on purpose: even inside one, an output value must not be sent as
    // automation. The begin it causes is cleared so that the list shows the output write alone.
    a.BeginCapture();
    f.effect.hostCalls.clear();
    a.SetFromOutput(8.0);
    EXPECT_TRUE(f.effect.hostCalls.empty());
    EXPECT_EQ(f.effect.setCalls, (std::vector<AdapterHostCall>{{-1, 4, 0.8f}}));
}

TEST(VSTParamAdapter, OutputSideIsSeenReadOnlyAndFollowsTheOutputStep)
{
    using Zorvik::Audio::Plugin::ConstHostParams;
    using Zorvik::Audio::Plugin::HostParams;
    // Checked at compile time: the output collection can be handed out for reading, but cannot be
    // passed where writable parameters are expected.
    static_assert(std::is_convertible_v<CConstVSTParamsAdapter*, ConstHostParams*>);
    static_assert(!std::is_convertible_v<CConstVSTParamsAdapter*, HostParams*>);
    CAdapterFixture f;
    ConstHostParams& seen = f.outputs;
    ASSERT_EQ(seen.GetCount(), 2);
    EXPECT_EQ(seen.GetAt(2), nullptr);
    EXPECT_EQ(seen.GetAt(0)->GetValue(), 5.0);
    EXPECT_STREQ(seen.GetAt(1)->GetInfo().GetName(), "B");
    EXPECT_EQ(f.outputs.GetAdapter(1)->GetHostIndex(), 6);

    // The view is the adapters themselves: what the output step writes is read and notified.
    CNotificationCounter changed;
    // Listening goes through the read-only view while the write goes through the adapter, so both
    // must be the same object.
    seen.GetAt(1)->GetValueChangedEvent()->AddListener(&changed);
    f.outputs.GetAdapter(1)->SetFromOutput(8.0);
    EXPECT_EQ(seen.GetAt(1)->GetValue(), 8.0);
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(f.effect.setCalls, (std::vector<AdapterHostCall>{{-1, 6, 0.8f}}));
    seen.GetAt(1)->GetValueChangedEvent()->RemoveListener(&changed);

    // An empty list here also shows that the output write above made no host call.
    f.outputs.SetHostNotification(false);
    f.outputs.GetAdapter(0)->BeginCapture();
    EXPECT_TRUE(f.effect.hostCalls.empty());
}

// The audio thread looks at the host inputs only after the collection's flag was raised: a
// write that changes a value without raising it would lose the host's automation.
TEST(VSTParamAdapter, EveryWriteThatChangesAValueRaisesTheCollectionsFlag)
{
    CAdapterFixture f;
    // Take answers the flag and lowers it, so the second call is false.
    EXPECT_TRUE(f.adapters.GetChangeFlag().Take()) << "raised when built, so the first block looks";
    EXPECT_FALSE(f.adapters.GetChangeFlag().Take());
    CVSTParamAdapter& a = *f.adapters.GetAdapter(1);
    const struct {
        const char* writer;
        void (*write)(CVSTParamAdapter&, double);
    } writers[] = {
        {"SetValue", [](CVSTParamAdapter& p, double v) { p.SetValue(v); }},
        {"SetValue in a gesture",
         [](CVSTParamAdapter& p, double v) {
             p.BeginCapture();
             p.SetValue(v);
             p.EndCapture();
         }},
        {"SetNormalized", [](CVSTParamAdapter& p, double v) { p.SetNormalized(static_cast<float>(v / 10.0)); }},
        {"SetFromOutput", [](CVSTParamAdapter& p, double v) { p.SetFromOutput(v); }},
    };
    // Starts at the second parameter's default. Each writer first repeats the current value, then
    // adds one, so the four of them leave 3, 4, 5 and 6.
    double value = 2.0;
    // The writers' order matters for SetNormalized: it repeats 4 as 0.4f, which is not exactly 0.4
    // and must still count as unchanged, then writes 5 as 0.5f, which is exact and so passes the
    // double comparison.
    for (const auto& w : writers) {
        w.write(a, value);
        EXPECT_FALSE(f.adapters.GetChangeFlag().Take()) << w.writer << ": the current value changes nothing";
        value += 1.0;
        w.write(a, value);
        EXPECT_DOUBLE_EQ(a.GetValue(), value) << w.writer;
        EXPECT_TRUE(f.adapters.GetChangeFlag().Take()) << w.writer;
    }
}

} // namespace
