#include "SkinUI/CSkinBuildFixture.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/SkinEngine/ISkinModel.h"
#include "Zorvik/Math/CConstantFunction.h"
#include "Zorvik/SkinEngine/IAppObjectsDictionary.h"

#include <string>

namespace {

using Zorvik::DataModel::Objects::CCaptureParam;
using Platform::Headless::CHeadlessDriver;

// Two widgets side by side, 50 x 50 each: a drag source at the left, a drop target at the
// right. The model holds the parameters a, b, c and d (default 0) and "alive".
class ModelDragDrop : public CSkinBuildFixture {
protected:
    ModelDragDrop()
    {
        Model().GetUsedNames()->AddName("*");
        for (const char* id : {"a", "b", "c", "d", "alive"}) {
            auto* param = new CCaptureParam;
            param->GetWritableInfo().SetMax(1.0);
            Model().AddCaptureParam(id, param, nullptr, true);
        }
        Model().AddCurve("curve",
                         new Zorvik::DataModel::Objects::CCaptureCurve(new Zorvik::Math::CConstantFunction(0.5)),
                         nullptr, true);
    }
    ~ModelDragDrop() override { host.Unload(); }

    Zorvik::AppEngine::ISkinModel& Model() { return host.GetSkinData().GetModel(); }
    Zorvik::DataModel::Objects::ICaptureParam& Param(const char* id)
    {
        return *host.GetSkinData().GetModel().GetObjects()->GetParam(id, false);
    }
    bool BuildPair(const std::string& source, const std::string& target)
    {
        return Build("<SKIN><ROW><WIDGET id=\"src\" width=\"50\" height=\"50\" mouse_sensitive=\"true\" " + source +
                     "/><WIDGET id=\"dst\" width=\"50\" height=\"50\" mouse_sensitive=\"true\" " + target +
                     "/></ROW></SKIN>");
    }
    // Drags from the source onto the target; keys 0x0008 (control) asks for a copy.
    void Drag(unsigned keys = 0)
    {
        driver.QueueDragMove(75, 25, 0x0001 | keys);
        driver.QueueDragMove(76, 25, 0x0001 | keys);
        driver.QueueDragRelease(76, 25);
        driver.MoveMouse(25, 25);
        driver.PressButton(CHeadlessDriver::kLeft);
        driver.MoveMouse(40, 25);
        driver.PumpUntilIdle();
        driver.ReleaseButton(CHeadlessDriver::kLeft);
        driver.PumpUntilIdle();
    }
};

// The third id takes the third entry of every other list, although the second id is empty; a
// move resets the moved objects, a copy keeps them.
TEST_F(ModelDragDrop, ListsGoByPositionAndAMoveResetsTheSource)
{
    ASSERT_TRUE(BuildPair(R"(drag_source_ids="a;;c" drag_applicative_types="x;y;eq")",
                          R"(drop_target_ids="b" drop_applicative_types="eq")"));
    Param("a").SetValue(0.25);
    Param("c").SetValue(0.75);
    Drag(0x0008);
    EXPECT_EQ(Param("b").GetValue(), 0.75);
    EXPECT_EQ(Param("c").GetValue(), 0.75) << "a copy keeps the source";
    Param("b").SetValue(0.0);
    Drag();
    EXPECT_EQ(Param("b").GetValue(), 0.75);
    EXPECT_EQ(Param("c").GetValue(), 0.0) << "a move resets the source";
    EXPECT_EQ(Param("a").GetValue(), 0.0);
}

// The source's ".dragging" is 1 only while the drag is under way, and the target's capture
// begins and ends once around the drop.
TEST_F(ModelDragDrop, TheDragIsSeenWhileUnderWay)
{
    ASSERT_TRUE(BuildPair(R"(drag_source_ids="c")", R"(drop_target_ids="b")"));
    Zorvik::DataModel::Objects::IConstCaptureParam* dragging =
        host.GetSkinData().GetModel().GetObjects()->GetConstParam("src.dragging", false);
    ASSERT_NE(dragging, nullptr);
    std::string seen;
    struct CRecord : Zorvik::Core::ICommand {
        CRecord(std::string& seen, Zorvik::DataModel::Objects::IConstCaptureParam& param) : seen(seen), param(param) {}
        bool Execute() override { return seen += std::to_string(static_cast<int>(param.GetValue())), true; }
        std::string& seen;
        Zorvik::DataModel::Objects::IConstCaptureParam& param;
    } record(seen, *dragging);
    dragging->GetValueChangedEvent()->AddListener(&record);
    Param("c").SetValue(0.5);
    Drag();
    dragging->GetValueChangedEvent()->RemoveListener(&record);
    EXPECT_EQ(seen, "10");
    EXPECT_EQ(Param("b").GetValue(), 0.5);
}

// A curve lands on no parameter: the target refuses it and the curve stays.
TEST_F(ModelDragDrop, ADragLandsOnlyOnObjectsOfItsKind)
{
    ASSERT_TRUE(BuildPair(R"(drag_source_ids="curve")", R"(drop_target_ids="b")"));
    Param("b").SetValue(0.25);
    Drag();
    EXPECT_EQ(Param("b").GetValue(), 0.25);
}

// Every usable id is connected; the others are reported and fail the build.
TEST_F(ModelDragDrop, IdsThatCannotServeAreReported)
{
    EXPECT_FALSE(BuildPair(R"(drag_source_ids=";")", R"(drop_target_ids="b;missing")"));
    EXPECT_TRUE(Logged(Zorvik::Core::kMessageError, "missing: Unknown identifier (object does not exist)."));
}

} // namespace
