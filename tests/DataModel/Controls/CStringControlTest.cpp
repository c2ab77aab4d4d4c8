/*
 * Checks a viewer and a control that show the text of a connected string object. A viewer reads
 * text and description from the object and raises a change on connecting when the text differs in
 * content, whichever object holds it. A control also writes to the object and passes its gesture
 * on, and it reports a new text when the object's own event comes back.
 */
#include "Zorvik/DataModel/Controls/CStringControl.h"
#include "Zorvik/DataModel/Controls/CStringViewer.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"

#include "EventLog.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::Controls;
using Zorvik::DataModel::Objects::CCaptureString;

namespace {

TEST(CStringViewer, ReconnectingRaisesAChangeOnlyForADifferentText)
{
    CCaptureString a("a");
    CCaptureString sameText("a");
    CCaptureString other("b");
    CCaptureString empty;
    CStringViewer viewer;
    CEventLog log;
    log.Listen(viewer.GetValueChangedEvent(), "value");

    EXPECT_EQ(viewer.GetValue(), nullptr);
    EXPECT_STREQ(viewer.GetInfo().GetName(), "") << "an unconnected viewer answers its own empty description";
    viewer.Connect(&empty);
    EXPECT_EQ(log.Take(), "") << "no object counts as the empty text";
    viewer.Connect(&a);
    // Another object with equal text is silent, so the one "value" below comes from connecting a
    // in place of the empty text.
    viewer.Connect(&sameText);
    EXPECT_EQ(log.Take(), "value");
    viewer.Connect(&other);
    EXPECT_EQ(log.Take(), "value");
    EXPECT_EQ(&viewer.GetInfo(), &other.GetInfo());

    viewer.Disconnect();
    other.SetValue("c");
    EXPECT_EQ(log.Take(), "");
    // The text is gone without an event: disconnecting is silent, even though "b" was on show.
    EXPECT_EQ(viewer.GetValue(), nullptr);
}

TEST(CStringControl, WritesThroughTheObjectAndCarriesTheGestureOnce)
{
    CCaptureString text("old");
    CStringControl control(&text);
    CEventLog log;
    log.Listen(control.GetValueChangedEvent(), "value");
    log.Listen(control.GetBeginCaptureEvent(), "begin");
    log.Listen(control.GetEndCaptureEvent(), "end");
    // Just the object's begin is logged, so ending the gesture later shows the control's "end"
    // alone.
    log.Listen(text.GetBeginCaptureEvent(), "object-begin");

    control.BeginCapture();
    control.BeginCapture();
    EXPECT_EQ(log.Take(), "begin object-begin");
    control.SetValue("new");
    EXPECT_STREQ(control.GetValue(), "new");
    EXPECT_EQ(log.Take(), "value") << "the text follows the object's event";
    control.EndCapture();
    EXPECT_FALSE(text.IsCaptured());
    EXPECT_EQ(log.Take(), "end");

    control.Disconnect();
    // With no object to hold it, the text is dropped.
    control.SetValue("lost");
    control.BeginCapture();
    EXPECT_STREQ(text.GetValue(), "new");
    EXPECT_FALSE(text.IsCaptured());
    EXPECT_EQ(log.Take(), "begin") << "unconnected, the gesture changes only the own state";
}

} // namespace
