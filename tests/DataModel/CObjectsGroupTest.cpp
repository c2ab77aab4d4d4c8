/*
 * Checks that a group of published objects acts as one: it reports a single capture span however
 * many members are captured, passes on each member's change, and saves, restores and resets its
 * members together. The fixture wraps two parameters and a text with the builder and adds the
 * wrappers to the group under ids. The tests then mostly work on the members directly and read
 * counters that listen to the group's events. Saving and loading go through a wrapper built around
 * the group itself, over an XML or an in-memory data object.
 */
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/CObjectsGroup.h"
#include "Zorvik/DataModel/ModelObjectPersistence.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

#include "NotificationCounter.h"
#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zorvik::DataModel;
using namespace Zorvik::DataModel::Objects;
using Zorvik::Runtime::CDynamicObject;
using Zorvik::Serialization::CMemDataObject;
using Zorvik::Serialization::CXmlDataObject;
using ZorvikTest::IncrementalView;

namespace {

// A group of two parameters in [0, 1] (default 0.5) and a text, each published as a writable
// model object, with counters on the group's events.
struct GroupFixture {
    GroupFixture()
    {
        for (CCaptureParam* param : {&a, &b}) {
            param->GetWritableInfo().SetMax(1.0);
            param->GetWritableInfo().SetDefaultValue(0.5);
        }
        text.GetWritableInfo().SetDefaultValue("default");
        group.AddObject("a", aObject.get());
        group.AddObject("b", bObject.get());
        group.AddObject("text", textObject.get());
        // The counters are hooked up last, so nothing done while setting up can add to them.
        group.GetValueChangedEvent()->AddListener(&changed);
        group.GetBeginCaptureEvent()->AddListener(&begun);
        group.GetEndCaptureEvent()->AddListener(&ended);
    }
    // The counters are declared after the group and so are destroyed before it. They have to be
    // taken off here, while both still exist.
    ~GroupFixture()
    {
        group.GetValueChangedEvent()->RemoveListener(&changed);
        group.GetBeginCaptureEvent()->RemoveListener(&begun);
        group.GetEndCaptureEvent()->RemoveListener(&ended);
    }

    // The order of the fields matters. The wrappers point at the values and the group is given
    // pointers to the wrappers, so destruction in reverse order takes the group first, then the
    // wrappers, then the values.
    CCaptureParam a;
    CCaptureParam b;
    CCaptureString text{""};
    std::unique_ptr<CDynamicObject> aObject{CModelObjectBuilder().BuildObject(static_cast<ICaptureParam*>(&a), 0, 0)};
    std::unique_ptr<CDynamicObject> bObject{CModelObjectBuilder().BuildObject(static_cast<ICaptureParam*>(&b), 0, 0)};
    std::unique_ptr<CDynamicObject> textObject{CModelObjectBuilder().BuildObject(static_cast<ICaptureString*>(&text), 0, 0)};
    CObjectsGroup group;
    CNotificationCounter changed;
    CNotificationCounter begun;
    CNotificationCounter ended;
};

} // namespace

TEST(CObjectsGroup, OneCaptureSpanOverItsMembers)
{
    // Both release orders are tried, so the end of the span cannot hang on one particular member:
    // it must come with the last release.
    for (const bool firstReleasedFirst : {true, false}) {
        GroupFixture f;
        f.a.BeginCapture();
        // The group is already captured through the first member, so this one joins the open span
        // and the begin count stays at 1.
        f.b.BeginCapture();
        EXPECT_EQ(1, f.begun.count);
        EXPECT_TRUE(f.group.IsCaptured());
        (firstReleasedFirst ? f.a : f.b).EndCapture();
        EXPECT_EQ(0, f.ended.count) << "one member is still captured";
        (firstReleasedFirst ? f.b : f.a).EndCapture();
        EXPECT_EQ(1, f.begun.count);
        EXPECT_EQ(1, f.ended.count);
        EXPECT_FALSE(f.group.IsCaptured());
    }

    // The group's own capture captures every member, once each.
    GroupFixture f;
    // Captures both members, and still only one begin may be reported, although each member starts
    // a capture of its own.
    f.group.BeginCapture();
    EXPECT_TRUE(f.a.IsCaptured() && f.b.IsCaptured());
    EXPECT_EQ(1, f.begun.count);
    f.group.EndCapture();
    EXPECT_FALSE(f.a.IsCaptured() || f.b.IsCaptured());
    EXPECT_EQ(1, f.ended.count);
}

TEST(CObjectsGroup, MembersComingAndGoingWhileCapturedOpenAndCloseTheSpan)
{
    GroupFixture f;
    // Declared after the fixture, so the parameter and its wrapper are destroyed before the group.
    // The Disconnect below unhooks the group from them before that happens.
    CCaptureParam late;
    const std::unique_ptr<CDynamicObject> lateObject(CModelObjectBuilder().BuildObject(static_cast<ICaptureParam*>(&late), 0, 0));
    // Captured before it joins, so the group cannot have heard its begin event. AddObject has to
    // look at the member's state and open the span itself.
    late.BeginCapture();
    EXPECT_TRUE(f.group.AddObject("late", lateObject.get()));
    EXPECT_EQ(1, f.begun.count);
    EXPECT_FALSE(f.group.AddObject("late", f.aObject.get())) << "an id is taken once";

    // The late member is still captured here, so the end event must come from Disconnect and not
    // from a release.
    f.group.Disconnect();
    EXPECT_EQ(1, f.ended.count);
    EXPECT_FALSE(f.group.IsCaptured());
    // Unhooked: the members' events no longer reach the group.
    late.EndCapture();
    f.a.SetValue(0.9);
    EXPECT_EQ(1, f.ended.count);
    EXPECT_EQ(0, f.changed.count);
}

TEST(CObjectsGroup, EveryMemberChangeNotifiesOnce)
{
    GroupFixture f;
    // One change for each member, numbers and text alike, must give 1 + 1 + 1 = 3 notifications.
    f.a.SetValue(0.1);
    f.b.SetValue(0.2);
    f.text.SetValue("new");
    EXPECT_EQ(3, f.changed.count);
}

TEST(CObjectsGroup, ABuiltGroupSavesAndRestoresItsMembers)
{
    GroupFixture saved;
    // Both numbers differ from the default 0.5 and from each other, so a member that was skipped
    // or swapped on loading would show.
    saved.a.SetValue(0.25);
    saved.b.SetValue(0.75);
    saved.text.SetValue("kept");
    const std::unique_ptr<CDynamicObject> savedGroup(CModelObjectBuilder().BuildObjectsGroup(&saved.group, 0, 0));
    // The type is reported as the read-only group interface even though the wrapper was built as a
    // writable one.
    EXPECT_STREQ(Zorvik::Runtime::TInterfaceGUID<IConstObjectsGroup>::Value,
                 Zorvik::Runtime::GetObjectDataTypeGUID(*savedGroup));
    CXmlDataObject document("Root", 0);
    ASSERT_TRUE(WriteModelObject(document, "group", *savedGroup, nullptr));

    GroupFixture loaded;
    const std::unique_ptr<CDynamicObject> loadedGroup(CModelObjectBuilder().BuildObjectsGroup(&loaded.group, 0, 0));
    ASSERT_TRUE(ReadModelObject(document, "group", *loadedGroup, nullptr));
    EXPECT_EQ(0.25, loaded.a.GetValue());
    EXPECT_EQ(0.75, loaded.b.GetValue());
    EXPECT_STREQ("kept", loaded.text.GetValue());

    // The reset reaches the members through the group's wrapper: a goes from the loaded 0.25 back
    // to its default 0.5.
    EXPECT_TRUE(ResetModelObject(*loadedGroup));
    EXPECT_EQ(0.5, loaded.a.GetValue());
    EXPECT_STREQ("", loaded.text.GetValue());
}

TEST(CObjectsGroup, AMissingGroupEntryStillVisitsEveryMember)
{
    // Holds no entry named "group", so the two cases differ only in whether the state counts as
    // complete.
    const CMemDataObject empty;
    struct Case {
        const char* what;
        bool incremental;
        double expectedA;
        const char* expectedText;
    };
    const Case cases[] = {
        {"a complete state resets the members", false, 0.5, "default"},
        {"an incremental state leaves them", true, 0.25, "kept"},
    };
    for (const Case& c : cases) {
        GroupFixture f;
        // Set away from the default so that the outcomes can be told apart: 0.5 means the member
        // was reset, 0.25 that it was left alone.
        f.a.SetValue(0.25);
        f.text.SetValue("kept");
        const std::unique_ptr<CDynamicObject> object(CModelObjectBuilder().BuildObjectsGroup(&f.group, 0, 0));
        const IncrementalView incremental(empty);
        const bool read = c.incremental ? ReadModelObject(incremental, "group", *object, nullptr)
                                        : ReadModelObject(empty, "group", *object, nullptr);
        // For a complete state the read reports failure even though it has reset the members. For
        // an incremental one the missing entry just means no change, and the read succeeds.
        EXPECT_EQ(c.incremental, read) << c.what;
        EXPECT_EQ(c.expectedA, f.a.GetValue()) << c.what;
        EXPECT_STREQ(c.expectedText, f.text.GetValue()) << c.what;
    }
}
