/*
 * Checks the text side of a parameter: how its value is shown as text and how typed text becomes a
 * value. A viewer formats the value with its formatter and raises a change when the resulting text
 * differs from the one shown. A control adds the way back: it shows the typed text, parses it,
 * clamps the number to the range and writes it, after which the value's own text takes its place.
 */
#include "Zorvik/DataModel/Controls/CParamTextControl.h"
#include "Zorvik/DataModel/Controls/CParamTextViewer.h"

#include "EventLog.h"
#include "DataModel/Controls/TypedParam.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zorvik::DataModel::Controls;

namespace {

// The texts a viewer showed at each of its value-changed events.
struct CTextLog : Zorvik::Core::ICommand {
    // The destructor unregisters through the stored reference, so the log must be destroyed before
    // its viewer. Declaring it after the viewer gives that order.
    explicit CTextLog(IParamTextViewer& viewer) : viewer(viewer) { viewer.GetValueChangedEvent()->AddListener(this); }
    ~CTextLog() override { viewer.GetValueChangedEvent()->RemoveListener(this); }
    bool Execute() override
    {
        // Reads the text inside the event, which shows that the viewer had already updated it when
        // it notified.
        texts += std::string(texts.empty() ? "" : "|") + viewer.GetValue();
        return true;
    }
    std::string Take()
    {
        std::string taken;
        taken.swap(texts);
        return taken;
    }
    IParamTextViewer& viewer;
    std::string texts;
};

TEST(CParamTextViewer, FollowsValueDescriptionAndFormatter)
{
    CTypedParam gain(2, -60, 6, -6, "dB");
    CParamTextViewer viewer(&gain);
    CTextLog log(viewer);
    EXPECT_STREQ(viewer.GetValue(), "-6.00 dB");

    gain.SetValue(-3);
    gain.GetWritableInfo().SetUnit("dBFS");
    viewer.GetFormatter().SetTextTemplate("{value}");
    // The same template again gives the same text, so the four changes produce three entries.
    viewer.GetFormatter().SetTextTemplate("{value}");
    EXPECT_EQ(log.Take(), "-3.00 dB|-3.00 dBFS|-3.0");

    // With one decimal, -3.01 is still "-3.0".
    gain.SetValue(-3.01);
    EXPECT_EQ(log.Take(), "") << "an equal text is not notified";

    viewer.Disconnect();
    gain.SetValue(0);
    EXPECT_STREQ(viewer.GetValue(), "-3.0") << "an unconnected viewer keeps its last text";
    EXPECT_FALSE(viewer.IsCaptured());
}

TEST(CParamTextViewer, WholeNumbersForDiscreteTypesKnownAtConstruction)
{
    CTypedParam integer(1, 0, 10, 4);
    CParamTextViewer known(&integer);
    CParamTextViewer later;
    // The number format is picked from the type when the viewer is built. Connecting an integer
    // afterwards keeps the "%.1f" chosen without one.
    later.Connect(&integer);
    EXPECT_STREQ(known.GetFormatter().GetNumberFormat(), "%.0f");
    EXPECT_STREQ(later.GetFormatter().GetNumberFormat(), "%.1f");
}

TEST(CParamTextViewer, RelaysTheParametersGesture)
{
    CTypedParam param(2, 0, 1, 0);
    CParamTextViewer viewer(&param);
    CEventLog log;
    log.Listen(viewer.GetBeginCaptureEvent(), "begin");
    log.Listen(viewer.GetEndCaptureEvent(), "end");
    param.BeginCapture();
    EXPECT_TRUE(viewer.IsCaptured());
    param.EndCapture();
    EXPECT_EQ(log.Take(), "begin end");
}

TEST(CParamTextControl, TypedTextIsParsedClampedAndWritten)
{
    struct CTypingCase {
        const char* what;
        int type;
        const char* typed;
        double written;
        const char* shown;
    };
    // The space at the end of each shown text comes from the template, which puts one before a
    // unit that is empty here.
    const CTypingCase cases[] = {
        {"in range", 1, "7", 7, "7 "},
        {"above the range", 1, "12", 10, "10 "},
        {"below the range", 1, "-4", 0, "0 "},
        {"not a number", 1, "abc", 3, "3 "},
        {"null is empty text", 1, nullptr, 3, "3 "},
        {"a boolean's word", 0, "yes", 1, "1 "},
    };
    for (const CTypingCase& row : cases) {
        // A boolean starts at 0 on 0..1 and an integer at 3 on 0..10, so text that cannot be
        // parsed shows up as an unchanged 3.
        CTypedParam param(row.type, 0, row.type == 0 ? 1 : 10, row.type == 0 ? 0 : 3);
        CParamTextControl control(&param);
        control.GetFormatter().SetTextTemplate("{value} {unit}");
        control.SetValue(row.typed);
        EXPECT_EQ(param.GetValue(), row.written) << row.what;
        EXPECT_STREQ(control.GetValue(), row.shown) << row.what;
    }
}

TEST(CParamTextControl, TheTypedTextShowsUntilTheValuesTextReplacesIt)
{
    CTypedParam param(1, 0, 10, 10);
    CParamTextControl control(&param);
    control.GetFormatter().SetTextTemplate("{value}");
    CTextLog log(control);
    // 12 is clamped to 10, the value already held, so the parameter has no change to report. The
    // control must still replace the typed text, or "12" would stay on show.
    control.SetValue("12");
    EXPECT_EQ(log.Take(), "12|10") << "the parameter stayed at 10";

    control.SetValue("abc");
    EXPECT_EQ(log.Take(), "abc|10");
}

TEST(CParamTextControl, TheGestureAndWritesNeedAConnection)
{
    CTypedParam param(2, 0, 1, 0);
    CParamTextControl control;
    control.BeginCapture();
    control.SetValue("0.5");
    // With no parameter there is no value text to replace the typed one, so it stays.
    EXPECT_STREQ(control.GetValue(), "0.5");
    EXPECT_EQ(param.GetValue(), 0);

    control.Connect(&param);
    // The gesture begun while unconnected does not stop this one from reaching the parameter.
    control.BeginCapture();
    EXPECT_TRUE(param.IsCaptured());
    control.EndCapture();
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(control.GetWritableCaptureObject(), &param);
}

} // namespace
