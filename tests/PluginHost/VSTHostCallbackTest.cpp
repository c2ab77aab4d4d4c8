/*
 * Calls the host callback as a plug-in would and drives the parameter objects of a loaded test
 * plug-in, so both directions of the traffic are checked. Where a module is needed,
 * CTestVst2Module holds it open: settings go into its Config before Load, and its Log tells
 * afterwards what reached the plug-in. Listeners count the events that the parameters raise in
 * between.
 */
#include "TestVst2Module.h"

#include "Zorvik/Audio/VSTHost/VSTHostCallback.h"

#include "NotificationCounter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace PluginHostTests;
namespace Vst2 = Platform::Vst2;
using Zorvik::Audio::VSTHost::VSTHostCallback;

// The value and the float argument stay zero, as no request made here needs them.
Vst2::VstIntPtr Ask(Vst2::AEffect* effect, int opcode, int index = 0, void* pointer = nullptr)
{
    return VSTHostCallback(effect, opcode, index, 0, pointer, 0.0f);
}

TEST(VSTHostCallback, AnswersAboutTheHost)
{
    struct Case {
        const char* text;
        Vst2::VstIntPtr answer;
    };
    const Case canDo[] = {{"sizeWindow", 1},          {"sendVstEvents", 1},    {"sendVstMidiEvent", 1},
                          {"receiveVstMidiEvent", 1}, {"receiveVstEvents", 1}, {"shellCategory", 1},
                          {"sendVstTimeInfo", 1},     {"receiveVstTimeInfo", 0}, {"", 0}};
    for (const Case& c : canDo) {
        // The callback takes a writable void pointer, so the literal is copied first; the longest
        // text has 19 characters.
        char text[64];
        std::strcpy(text, c.text);
        EXPECT_EQ(Ask(nullptr, Vst2::audioMasterCanDo, 0, text), c.answer) << c.text;
    }
    EXPECT_EQ(Ask(nullptr, Vst2::audioMasterCanDo), 0) << "no text";
    EXPECT_EQ(Ask(nullptr, Vst2::audioMasterVersion), 2400);
    EXPECT_EQ(Ask(nullptr, Vst2::audioMasterGetVendorVersion), 1000);
    EXPECT_EQ(Ask(nullptr, Vst2::audioMasterGetLanguage), 1);
    EXPECT_EQ(Ask(nullptr, Vst2::audioMasterSizeWindow), 1);
    EXPECT_EQ(Ask(nullptr, Vst2::audioMasterGetTime), 0) << "no adapter";
    EXPECT_EQ(Ask(nullptr, 99), 0);
    char vendor[80];
    // Filled with 'x' so that the comparison holds only if the callback writes the terminating
    // zero too.
    std::memset(vendor, 'x', sizeof vendor);
    Ask(nullptr, Vst2::audioMasterGetVendorString, 0, vendor);
    EXPECT_STREQ(vendor, "Tarnwick Audio");
    char product[80];
    Ask(nullptr, Vst2::audioMasterGetProductString, 0, product);
    EXPECT_STREQ(product, "Tarnwick's VST Host");
    // Without a buffer the call has only to return, writing nothing.
    Ask(nullptr, Vst2::audioMasterGetVendorString);
}

TEST(VSTHostCallback, AReadyAdapterAnswersItsSetupAndTakesItsParametersReports)
{
    CTestVst2Module module("TestVst2");
    // Set before Load, because the plug-in is opened inside it and reports the parameter from
    // there.
    module.Config().automatesInOpen = 1;
    auto plugin = module.Load();
    EXPECT_EQ(module.Log().automateAnswerInOpen, 0) << "from Vst2::effOpen, changing nothing";
    Vst2::AEffect* effect = plugin->GetEffect();
    // The empty second argument names no block size; the 1024 answered below is the default.
    plugin->GetAudioProcessor().Setup(48000.0, {});
    EXPECT_EQ(Ask(effect, Vst2::audioMasterGetSampleRate), 48000);
    EXPECT_EQ(Ask(effect, Vst2::audioMasterGetBlockSize), 1024);

    auto& param = *plugin->GetAudioProcessor().GetParams().GetAt(1);
    CNotificationCounter changed, begun, ended;
    param.GetValueChangedEvent()->AddListener(&changed);
    param.GetBeginCaptureEvent()->AddListener(&begun);
    param.GetEndCaptureEvent()->AddListener(&ended);
    const int count = plugin->GetAudioProcessor().GetParams().GetCount();
    // Both indices just outside the list, -1 and count, must be ignored; 1 is the parameter
    // listened to, so three reports make one change.
    for (int index : {-1, count, 1})
        Ask(effect, Vst2::audioMasterAutomate, index);
    EXPECT_EQ(changed.count, 1) << "only a parameter the plug-in has";
    Ask(effect, Vst2::audioMasterBeginEdit, 1);
    EXPECT_TRUE(param.IsCaptured());
    Ask(effect, Vst2::audioMasterEndEdit, 1);
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(begun.count, 1);
    EXPECT_EQ(ended.count, 1);
    // The listeners are declared after the plug-in and so destroyed before it; removing them keeps
    // the parameter from holding dead pointers.
    param.GetValueChangedEvent()->RemoveListener(&changed);
    param.GetBeginCaptureEvent()->RemoveListener(&begun);
    param.GetEndCaptureEvent()->RemoveListener(&ended);
}

TEST(CVSTHostParamsAdapter, WritesReachThePluginOnlyWhenTheValueChangesAndGesturesOnce)
{
    CTestVst2Module module("TestVst2");
    auto plugin = module.Load();
    auto& param = *plugin->GetAudioProcessor().GetParams().GetAt(0);
    EXPECT_STREQ(param.GetInfo().GetName(), "Param 0");
    EXPECT_STREQ(param.GetInfo().GetUnit(), "dB");
    CNotificationCounter changed, begun;
    param.GetValueChangedEvent()->AddListener(&changed);
    param.GetBeginCaptureEvent()->AddListener(&begun);

    param.SetValue(0.5);
    EXPECT_EQ(module.Log().setParameterCalls, 0) << "the value it has";
    EXPECT_EQ(changed.count, 0);
    // 0.75 is exact in a float, so it comes back from the plug-in unchanged as a double.
    param.SetValue(0.75);
    EXPECT_EQ(module.Log().setParameterCalls, 1);
    EXPECT_EQ(changed.count, 1);
    EXPECT_DOUBLE_EQ(param.GetValue(), 0.75);

    // The second begin finds the gesture already open and raises no event.
    param.BeginCapture();
    param.BeginCapture();
    EXPECT_EQ(begun.count, 1);
    param.EndCapture();
    param.EndCapture();
    EXPECT_FALSE(param.IsCaptured());
    param.GetValueChangedEvent()->RemoveListener(&changed);
    param.GetBeginCaptureEvent()->RemoveListener(&begun);
}

TEST(CVSTHostParamsAdapter, TheDisplayOfTheCurrentValueIsThePluginsOwn)
{
    CTestVst2Module module("TestVst2");
    auto plugin = module.Load();
    auto& params = plugin->GetAudioProcessor().GetParams();
    struct Case {
        int index;
        double value;
        const char* text;
        int asked;
    };
    // effGetParamDisplay carries no value and describes the current one, here 0.5. So the first
    // two cases ask the plug-in once each, while 0.25 is turned into text without asking it.
    const Case cases[] = {{0, 0.5, "50%", 1}, {1, 0.5, "0.50", 1}, {0, 0.25, "0.25", 0}};
    for (const Case& c : cases) {
        // The log keeps growing over the cases, so each one counts from where the last ended.
        const int before = module.CountOpcode(Vst2::effGetParamDisplay);
        char* text = nullptr;
        params.GetAt(c.index)->GetInfo().GetValueToText()->ValueToText(c.value, text);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.text);
        // ValueToText allocates the text, and the caller frees it.
        delete[] text;
        EXPECT_EQ(module.CountOpcode(Vst2::effGetParamDisplay) - before, c.asked);
    }
    double value = 0.0;
    EXPECT_TRUE(params.GetAt(0)->GetInfo().GetValueToText()->TextToValue("0.3", value));
    EXPECT_DOUBLE_EQ(value, 0.3);

    // Opening the same file again gives the module already loaded, and the constructor resets its
    // settings, so the first adapter has to go before that.
    plugin.reset();
    CTestVst2Module none("TestVst2");
    none.Config().numParams = 0;
    auto empty = none.Load();
    EXPECT_EQ(empty->GetAudioProcessor().GetParams().GetCount(), 0);
}

} // namespace
