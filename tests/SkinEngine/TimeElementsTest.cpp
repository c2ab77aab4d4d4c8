/*
 * Checks the elements that work over time: timers, recorders that turn a parameter into a curve or
 * a curve into a surface, and animators that move a parameter. The tests call the factory's
 * handlers with attributes or load a small model file, then look the results up in the model's
 * objects by id. The model takes its timers from a recording provider, so nothing ticks unless a
 * test says so, and each timer added or removed can be checked.
 */
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include "NotificationCounter.h"
#include "SkinEngine/ElementFixtures.h"
#include "SkinEngine/SkinModelFactoryFixture.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zorvik;
using ZorvikTest::Attributes;

namespace {

// A model on timers the test ticks by hand; the skin names only what a test adds.
class TimeElements : public ::testing::Test, public Tests::CSkinParserFixture {
protected:
    // Empties the model while the timers, the log and the parser it works with are still there;
    // the members are destroyed only after this body.
    ~TimeElements() override { model.Clear(); }

    // Puts names into the model's set of used names, which the pre-parse of a file would otherwise
    // fill. It has to be called before the elements are created.
    void Use(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            model.GetUsedNames()->AddName(name);
    }
    // The result of the lookup is used without a null check, so the name must belong to a
    // parameter that has been built.
    double Value(const char* name) { return model.GetObjects()->GetConstParam(name, true)->GetValue(); }

    // Declared before the model, which keeps working with it, and therefore destroyed after it.
    ZorvikTest::CRecordingTimers timers;
    AppEngine::CSkinModel model{&timers, nullptr, nullptr, &log};
    AppEngine::CSkinModelFactory factory{&log, &parser, &model, nullptr};
};

TEST_F(TimeElements, ATimerIsBuiltWhetherOrNotTheSkinNamesIt)
{
    Use({"t.refresh_time_ms", "t.enabled"});
    EXPECT_TRUE(factory.CreateTimer(Attributes({{"id", "t"}, {"refresh_time_ms", "100"}})));
    EXPECT_TRUE(factory.CreateTimer(Attributes({{"id", "unnamed"}, {"enabled", "false"}})));
    EXPECT_FALSE(factory.CreateTimer(Attributes({})));
    EXPECT_EQ(Tests::MessagesOf(log, Core::kMessageError), std::vector<std::string>{"Cannot create timer, id field is empty."});
    EXPECT_EQ(timers.timers.size(), 1u) << "only the enabled timer runs";
    EXPECT_NE(model.GetObjects()->GetEventProvider("unnamed.elapsed", false), nullptr);

    CNotificationCounter elapsed;
    Core::IEventProvider* event = model.GetObjects()->GetEventProvider("t.elapsed", true);
    event->AddListener(&elapsed);
    timers.TickAll();
    EXPECT_EQ(elapsed.count, 1);
    EXPECT_EQ(Value("t.refresh_time_ms"), 100.0);
    // The attribute sets the current value of the published parameter and not its default, which
    // stays 0.
    EXPECT_EQ(model.GetObjects()->GetConstParam("t.refresh_time_ms", true)->GetInfo().GetDefaultValue(), 0.0);

    // The published period re-registers the running timer; the same period changes nothing.
    timers.calls.clear();
    auto* period = model.GetObjects()->GetParam("t.refresh_time_ms", true);
    // The period is 100 already, so this makes no call; only the change to 40 removes the timer
    // and adds it again, as the two entries below show.
    period->SetValue(100.0);
    period->SetValue(40.0);
    EXPECT_EQ(timers.calls, (std::vector<std::string>{"remove", "add 40"}));
    model.GetObjects()->GetParam("t.enabled", true)->SetValue(0.0);
    EXPECT_TRUE(timers.timers.empty());
    // The listener is a local, while the event lives until the model is cleared in the fixture's
    // destructor, so it must be taken off before the test returns.
    event->RemoveListener(&elapsed);
}

TEST_F(TimeElements, RecordersOfAParameterAndOfACurve)
{
    Use({"r", "r.paused", "s", "p", "c"});
    // The recorders name p and c before these exist. The ids are only connected by BuildModel, so
    // the elements may come in either order.
    EXPECT_TRUE(factory.CreateCurveFromParamOverTime(Attributes({{"id", "r"}, {"param_id", "p"}, {"paused", "true"}, {"name", "History"}})));
    EXPECT_TRUE(factory.CreateSurfaceFromCurveOverTime(Attributes({{"id", "s"}, {"curve_id", "c"}, {"duration_ms", "2000"}})));
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "p"}, {"max", "1"}})));
    EXPECT_TRUE(factory.CreateCurve(Attributes({{"id", "c"}})));
    EXPECT_TRUE(factory.BuildModel());
    const auto* recorder = model.GetObjects()->GetConstCurve("r", true);
    // The time axis is in seconds and ends in the past: 5000 ms gives a minimum of -5, and the
    // 2000 ms of the surface below give -2.
    EXPECT_EQ(recorder->GetInfo().GetXInfo().GetMin(), -5.0) << "5000 ms unless told";
    EXPECT_STREQ(recorder->GetInfo().GetName(), "History");
    EXPECT_EQ(Value("r.paused"), 1.0);
    EXPECT_EQ(model.GetObjects()->GetConstSurface("s", true)->GetInfo().GetXInfo().GetMin(), -2.0);

    // Without an id the surface recorder fails silently; the curve's says why.
    log.Clear();
    EXPECT_FALSE(factory.CreateSurfaceFromCurveOverTime(Attributes({{"curve_id", "c"}})));
    EXPECT_FALSE(factory.CreateCurveFromParamOverTime(Attributes({{"param_id", "p"}})));
    EXPECT_EQ(Tests::MessagesOf(log, Core::kMessageError), std::vector<std::string>{"Cannot create curve, id field is empty."});
}

TEST_F(TimeElements, AnAnimatorMovesItsParameterOverTime)
{
    Use({"anim", "p", "anim.enabled"});
    // The animator comes before its parameter too, so its range of 0 to 10 can only be taken over
    // in BuildModel.
    EXPECT_TRUE(factory.CreateParamAnimator(Attributes({{"id", "anim"}, {"param_id", "p"}, {"duration_ms", "0"}})));
    EXPECT_TRUE(factory.CreateParam(Attributes({{"id", "p"}, {"max", "10"}})));
    EXPECT_FALSE(factory.CreateParamAnimator(Attributes({{"id", "other"}})));
    EXPECT_TRUE(factory.BuildModel());
    EXPECT_EQ(model.GetObjects()->GetConstParam("anim", true)->GetInfo().GetMax(), 10.0) << "the animated parameter's range";
    model.GetObjects()->GetParam("anim", true)->SetValue(4.0);
    EXPECT_EQ(Value("p"), 4.0) << "no duration: at once";
    EXPECT_EQ(Value("anim.enabled"), 1.0);
}

// What runs on the model's timers inside a collection item stops when the item goes.
TEST_F(TimeElements, TheTimersOfARemovedCollectionItemStop)
{
    Use({"*"});
    // Each item replaces $item_id$ by its own id, such as list[1], so the two items hold separate
    // timers, recorders and animators.
    const std::string path = Write("items.model", R"(<MODEL><COLLECTION id="list" count="2">
        <TIMER id="$item_id$.t" refresh_time_ms="10"/><PARAM id="$item_id$.p" max="1"/>
        <CURVE_FROM_PARAM_OVER_TIME id="$item_id$.r" param_id="$item_id$.p"/>
        <PARAM_ANIMATOR id="$item_id$.a" param_id="$item_id$.p" duration_ms="100"/></COLLECTION></MODEL>)");
    ASSERT_TRUE(factory.LoadModel(path.c_str(), true)) << ::testing::PrintToString(Tests::MessagesOf(log, Core::kMessageError));
    model.Enable(true);
    // Starts the animator of the second item, the one that is removed below, so that it goes while
    // it is moving.
    model.GetObjects()->GetParam("list[1].a", true)->SetValue(1.0);
    const std::size_t running = timers.timers.size();
    // With fewer than two timers, half of them would be none, and the comparison below would prove
    // nothing.
    ASSERT_GE(running, 2u);
    model.GetObjects()->GetParam("list.count", true)->SetValue(1);
    EXPECT_EQ(running / 2, timers.timers.size()) << ::testing::PrintToString(timers.calls);
    // Ticks what is left after the second item's objects are gone, so a callback that still
    // belonged to them would be run here.
    timers.TickAll();
}

} // namespace
