/*
 * Checks how a plug-in controller's parameters appear to the host and how edits made by the
 * plug-in find their way to them. Host parameters work in plain units and are addressed by index,
 * while the controller and the component handler use normalized values from 0 to 1 and parameter
 * IDs. In this plug-in the ID is the index plus 100, and the gain's plain range of 0 to 2 makes
 * 1.5 the normalized 0.75. An edit from the plug-in goes through the handler to the adapter, which
 * stores it and, for automatable parameters, notifies the listeners.
 */
#include "NotificationCounter.h"
#include "VST3TestModule.h"

#include "Zorvik/Audio/VST3Host/CVST3ComponentHandler.h"
#include "Zorvik/Audio/VST3Host/CVST3HostParamsAdapter.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Zorvik::Audio::VST3Host::CVST3ComponentHandler;
using Zorvik::Audio::VST3Host::CVST3HostParamsAdapter;

namespace {

// The test plug-in's parameters: 10, the last automatable one at index 4.
class VST3HostParamsAdapterTest : public ::testing::Test {
protected:
    // The plug-in is made from the module and the adapter from the plug-in's controller, so this
    // order of declaration is needed for construction and, reversed, for destruction.
    CVST3TestModule module {GetTestVst3Path()};
    CVST3TestPlugin plugin {module, "TestVst3"};
    CVST3HostParamsAdapter params {plugin.controller};
};

TEST_F(VST3HostParamsAdapterTest, ExposesTheParametersUpToTheLastAutomatableOne)
{
    EXPECT_EQ(params.GetControllerParamsCount(), 10);
    // The parameter at index 2 is not automatable but still takes its place among the five, so an
    // exposed index is also the controller's index. Searching for it by ID gives -1, whereas ID
    // 104 gives 4.
    ASSERT_EQ(params.GetCount(), 5);
    struct {
        int index;
        const char* name;
        int type;
        double max;
    } cases[] = {{0, "Gain", 2, 2.0}, {1, "Mode", 1, 3.0}, {2, "Switch", 0, 1.0}, {4, "Program", 1, 1.0}};
    for (const auto& c : cases) {
        const auto& info = params.GetAt(c.index)->GetInfo();
        EXPECT_STREQ(info.GetName(), c.name);
        EXPECT_EQ(info.GetType(), c.type) << c.name;
        EXPECT_DOUBLE_EQ(info.GetMax(), c.max) << c.name;
    }
    EXPECT_STREQ(params.GetAt(0)->GetInfo().GetUnit(), "x");
    EXPECT_EQ(params.GetAt(1)->GetInfo().GetUnit(), nullptr);
    EXPECT_DOUBLE_EQ(params.GetAt(0)->GetInfo().GetDefaultValue(), 1.0);
    EXPECT_EQ(params.FindAutomatableIndex(102), -1);
    EXPECT_EQ(params.FindAutomatableIndex(104), 4);
    // IDs can be asked for beyond the exposed range, up to the controller's full count.
    EXPECT_EQ(params.GetParamID(9), 109);
}

TEST_F(VST3HostParamsAdapterTest, WithoutAControllerNothingIsExposed)
{
    // A plug-in may come without a controller; null is accepted and leaves an empty list.
    CVST3HostParamsAdapter none(nullptr);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(none.GetControllerParamsCount(), 0);
}

TEST_F(VST3HostParamsAdapterTest, SetValueNotifiesOnceAndOnlyOnAChange)
{
    auto* gain = params.GetExposed(0);
    CNotificationCounter changed;
    gain->GetValueChangedEvent()->AddListener(&changed);
    gain->SetValue(1.0); // the current value
    EXPECT_EQ(changed.count, 0);
    gain->SetValue(1.5);
    EXPECT_EQ(changed.count, 1);
    EXPECT_DOUBLE_EQ(gain->GetValue(), 1.5);
    // One SetValue shows in three places: the plain value of the parameter, the adapter's
    // normalized value and the controller's own, where 1.5 / 2 = 0.75.
    EXPECT_DOUBLE_EQ(params.GetNormalizedValue(0), 0.75);
    EXPECT_DOUBLE_EQ(plugin.controller->getParamNormalized(100), 0.75);
    // ApplyValue sets without notifying.
    gain->ApplyValue(0.5);
    EXPECT_EQ(changed.count, 1);
    EXPECT_DOUBLE_EQ(params.GetNormalizedValue(0), 0.25);
    gain->GetValueChangedEvent()->RemoveListener(&changed);
}

TEST_F(VST3HostParamsAdapterTest, CaptureNotifiesOnItsEdgesOnly)
{
    auto* gain = params.GetExposed(0);
    CNotificationCounter begun;
    CNotificationCounter ended;
    gain->GetBeginCaptureEvent()->AddListener(&begun);
    gain->GetEndCaptureEvent()->AddListener(&ended);
    // Ending a capture that never began is silent.
    gain->EndCapture();
    EXPECT_EQ(ended.count, 0);
    gain->BeginCapture();
    // Captures do not nest: the second begin changes nothing, and one end is enough to finish
    // both.
    gain->BeginCapture();
    EXPECT_EQ(begun.count, 1);
    EXPECT_TRUE(gain->IsCaptured());
    gain->EndCapture();
    EXPECT_EQ(ended.count, 1);
    gain->GetBeginCaptureEvent()->RemoveListener(&begun);
    gain->GetEndCaptureEvent()->RemoveListener(&ended);
}

TEST_F(VST3HostParamsAdapterTest, TextsGoThroughTheController)
{
    const auto* text = params.GetAt(0)->GetInfo().GetValueToText();
    char* shown = nullptr;
    // ValueToText allocates the text with new[] and leaves it to the caller, who has to free it
    // with delete[].
    text->ValueToText(1.5, shown);
    ASSERT_NE(shown, nullptr);
    const std::string formatted = shown;
    delete[] shown;
    double parsed = 0.0;
    ASSERT_TRUE(text->TextToValue(formatted.c_str(), parsed));
    char* again = nullptr;
    text->ValueToText(parsed, again);
    // The texts are compared instead of the numbers, because the text may hold fewer digits than
    // the value it was made from.
    EXPECT_EQ(formatted, again);
    delete[] again;
    // The caller owns the clone. It reaches the controller as the original does and reports text
    // that is no number by returning false.
    std::unique_ptr<Zorvik::DataModel::Objects::IParamValueToText> clone(text->Clone());
    EXPECT_FALSE(clone->TextToValue("not a number", parsed));
    // Positions are normalized values.
    EXPECT_DOUBLE_EQ(params.GetAt(0)->GetInfo().GetPositionMapper()->ValueToPosition(0.5), 0.25);
}

TEST_F(VST3HostParamsAdapterTest, AfterDisconnectTheParametersAnswerZero)
{
    // From here on the parameters have no source to ask, so both value and maximum read 0.
    // SetValue has no effect either: the normalized value stays at 0.5, which is the default of
    // 1.0 in the range 0 to 2.
    params.Disconnect();
    EXPECT_DOUBLE_EQ(params.GetAt(0)->GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(params.GetAt(0)->GetInfo().GetMax(), 0.0);
    params.GetExposed(0)->SetValue(1.0);
    EXPECT_DOUBLE_EQ(params.GetNormalizedValue(0), 0.5);
}

TEST(VST3ComponentHandlerTest, PluginEditsReachTheParameters)
{
    CVST3TestModule module(GetTestVst3Path());
    CVST3TestPlugin plugin(module, "TestVst3");
    CVST3HostParamsAdapter params(plugin.controller);
    auto* handler = new CVST3ComponentHandler(&params);
    std::string order;
    // Appends its mark to a log shared by all three listeners. Separate counters would show that
    // each event came, but not in which order.
    struct CRecord : Zorvik::Core::ICommand {
        CRecord(std::string& log, char mark) : log(log), mark(mark) {}
        bool Execute() override
        {
            log += mark;
            return true;
        }
        std::string& log;
        char mark;
    } begin(order, 'b'), value(order, 'v'), end(order, 'e');
    auto* gain = params.GetExposed(0);
    gain->GetBeginCaptureEvent()->AddListener(&begin);
    gain->GetValueChangedEvent()->AddListener(&value);
    gain->GetEndCaptureEvent()->AddListener(&end);
    handler->beginEdit(100);
    // The handler takes normalized values, so 0.2 is stored as it is, without scaling by the
    // parameter's range.
    handler->performEdit(100, 0.2);
    handler->endEdit(100);
    EXPECT_EQ(order, "bve");
    EXPECT_DOUBLE_EQ(params.GetNormalizedValue(0), 0.2);
    // Not automatable: the value reaches the processor, no control hears of it.
    auto* switchParam = params.GetExposed(2);
    CNotificationCounter switched;
    switchParam->GetValueChangedEvent()->AddListener(&switched);
    // Edits of this parameter are accepted with a success code, although no capture begins and no
    // listener is called.
    EXPECT_EQ(handler->beginEdit(102), Steinberg::kResultOk);
    EXPECT_EQ(handler->performEdit(102, 1.0), Steinberg::kResultOk);
    EXPECT_EQ(switched.count, 0);
    EXPECT_FALSE(switchParam->IsCaptured());
    EXPECT_DOUBLE_EQ(params.GetNormalizedValue(2), 1.0);
    handler->performEdit(107, 0.5); // past the exposed ones
    EXPECT_DOUBLE_EQ(params.GetNormalizedValue(7), 0.5);

    // Non-null beforehand, so the null afterwards shows that a refused query clears the pointer.
    void* object = &order;
    EXPECT_EQ(handler->queryInterface(Steinberg::IPlugFrame::iid, &object), Steinberg::kNoInterface);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(handler->queryInterface(Steinberg::FUnknown::iid, &object), Steinberg::kResultOk);
    EXPECT_NE(object, nullptr);
    static_cast<Steinberg::FUnknown*>(object)->release();
    ASSERT_EQ(handler->queryInterface(Steinberg::Vst::IComponentHandler2::iid, &object), Steinberg::kResultOk);
    // The interface is offered, but a request to open an editor through it is answered as not
    // implemented.
    EXPECT_EQ(static_cast<Steinberg::Vst::IComponentHandler2*>(object)->requestOpenEditor("editor"),
              Steinberg::kNotImplemented);
    static_cast<Steinberg::FUnknown*>(object)->release();

    // A plug-in may hold the handler for longer than the adapter lives, so the link is cut
    // explicitly. Later edits still get a success code but change nothing, and the value stays at
    // 0.2.
    handler->Disconnect();
    EXPECT_EQ(handler->performEdit(100, 0.9), Steinberg::kResultOk);
    EXPECT_DOUBLE_EQ(params.GetNormalizedValue(0), 0.2);
    // The listeners were declared after the adapter and are destroyed before it, so they are taken
    // off while both sides still exist.
    gain->GetBeginCaptureEvent()->RemoveListener(&begin);
    gain->GetValueChangedEvent()->RemoveListener(&value);
    gain->GetEndCaptureEvent()->RemoveListener(&end);
    switchParam->GetValueChangedEvent()->RemoveListener(&switched);
    // A count of 0 shows that this was the last reference and that each successful query above was
    // matched by a release.
    EXPECT_EQ(handler->release(), 0u);
}

} // namespace
