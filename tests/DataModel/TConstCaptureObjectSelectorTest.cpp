/*
 * Checks a selector that forwards the value, description and capture state of one chosen object
 * out of a list. A fixture fills it with three named properties, and a log listens to its three
 * events and records them as words, so a test can compare the exact order of notifications. The
 * tests cover index clamping, switching to and from an object in the middle of a gesture, and
 * disconnecting.
 */
#include "Zorvik/DataModel/TConstCaptureObjectSelector.h"

#include "DataModel/ModelValueTestTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zorvik::DataModel;
using ModelValueTestTypes::CTestCaptureProperty;
using ModelValueTestTypes::CTestProperty;

namespace {

// Records the selector's notifications in order.
struct CEventLog {
    // One entry per event, all appending to the same vector, which is what preserves the order
    // across different events.
    struct CEntry : Zorvik::Core::ICommand {
        CEntry(std::vector<std::string>& log, const char* what) : log(log), what(what) {}
        bool Execute() override
        {
            log.push_back(what);
            return true;
        }
        std::vector<std::string>& log;
        const char* what;
    };
    // The events receive the addresses of the entry members, so a log must stay where it was built
    // and be destroyed before its selector. The tests ensure this by declaring it after the
    // fixture.
    explicit CEventLog(CConstPropertySelector& selector) : selector(selector)
    {
        selector.GetValueChangedEvent()->AddListener(&changed);
        selector.GetBeginCaptureEvent()->AddListener(&begun);
        selector.GetEndCaptureEvent()->AddListener(&ended);
    }
    ~CEventLog()
    {
        selector.GetValueChangedEvent()->RemoveListener(&changed);
        selector.GetBeginCaptureEvent()->RemoveListener(&begun);
        selector.GetEndCaptureEvent()->RemoveListener(&ended);
    }
    CConstPropertySelector& selector;
    std::vector<std::string> log;
    CEntry changed{log, "changed"};
    CEntry begun{log, "begin"};
    CEntry ended{log, "end"};
};

struct SelectorFixture {
    SelectorFixture()
    {
        const char* names[] = {"first", "second", "third"};
        for (int i = 0; i < 3; ++i) {
            properties[i].GetWritableInfo().SetName(names[i]);
            properties[i].SetValue(CTestProperty(i + 1));
            selector.AddObject(&properties[i]);
        }
    }
    // The selector returns a general property value, so the level needs a cast; the reference form
    // throws if the type is another one.
    int Level() const { return dynamic_cast<const CTestProperty&>(selector.GetValue()).level; }

    // Declared before the selector so that they are destroyed after it, since it holds their
    // addresses.
    CTestCaptureProperty properties[3];
    CConstPropertySelector selector;
};

} // namespace

TEST(TConstCaptureObjectSelector, SelectionIsClamped)
{
    SelectorFixture f;
    EXPECT_EQ(-1, f.selector.GetSelectedIndex()) << "nothing is selected at first";
    CEventLog events(f.selector);
    struct Case {
        int asked;
        int selected;
        const char* info;
    };
    // With three objects the valid indices are 0 to 2. 7 is clamped to 2, while -5 becomes -1,
    // meaning no selection, for which the description has an empty name.
    const Case cases[] = {{7, 2, "third"}, {-5, -1, ""}, {1, 1, "second"}};
    for (const Case& c : cases) {
        f.selector.Select(c.asked);
        EXPECT_EQ(c.selected, f.selector.GetSelectedIndex()) << c.asked;
        EXPECT_STREQ(c.info, f.selector.GetInfo().GetName()) << c.asked;
    }
    EXPECT_EQ(2, f.Level());
    events.log.clear();
    f.selector.Select(1);
    EXPECT_TRUE(events.log.empty()) << "the same index notifies nothing";

    // The selected object's changes come through, its description included.
    f.properties[1].SetValue(CTestProperty(9));
    EXPECT_EQ(std::vector<std::string>{"changed"}, events.log);
    EXPECT_EQ(9, f.Level());
    f.properties[1].GetWritableInfo().SetName("renamed");
    EXPECT_STREQ("renamed", f.selector.GetInfo().GetName());
}

TEST(TConstCaptureObjectSelector, GestureChangesAroundTheValueChange)
{
    SelectorFixture f;
    CEventLog events(f.selector);
    // Nothing is selected yet, so this gesture is not logged; the selector reports it as "begin"
    // when object 0 is selected.
    f.properties[0].BeginCapture();
    f.selector.Select(0);
    EXPECT_EQ((std::vector<std::string>{"begin", "changed"}), events.log);
    EXPECT_TRUE(f.selector.IsCaptured());
    events.log.clear();
    f.selector.Select(2);
    EXPECT_EQ((std::vector<std::string>{"changed", "end"}), events.log);
    EXPECT_FALSE(f.selector.IsCaptured());
    f.properties[0].EndCapture();
}

TEST(TConstCaptureObjectSelector, DisconnectedItLetsItsObjectsGoFirst)
{
    auto properties = std::make_unique<CTestCaptureProperty>();
    {
        CConstPropertySelector selector;
        selector.AddObject(properties.get());
        selector.Select(0);
        // Drops the selection and detaches from the object. The object outlives the selector here,
        // so a listener left behind would be called after its destruction by the renaming below.
        selector.Disconnect();
        EXPECT_EQ(-1, selector.GetSelectedIndex());
    }
    // The selector is gone: a change of the object's description reaches nobody.
    properties->GetWritableInfo().SetName("after");
    EXPECT_STREQ("after", properties->GetInfo().GetName());
}
