/*
 * Checks how start commands registered for custom elements use the elements handler to connect
 * parameters by id. Each command passes the attributes of its element on to the handler during the
 * build. One group follows a parameter description to a target and its removal when the skin is
 * unloaded. The other counts the warnings for elements that name no parameter at all.
 */
#include "SkinUI/CSkinBuildFixture.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"

namespace {

// What a graph would do with the description of its axis.
struct CAxisTarget : Zorvik::Core::IDisconnect {
    // Keeps only the address, so the pointer is good until Disconnect clears it, and the
    // description must live that long.
    void SetInfo(const Zorvik::DataModel::Objects::IConstParamInfo& description) { info = &description; }
    void Disconnect() override { info = nullptr; }
    const Zorvik::DataModel::Objects::IConstParamInfo* info = nullptr;
};

struct CGraphStart : Zorvik::AppEngine::CSkinParser::IStartElementCommand {
    CGraphStart(Zorvik::AppEngine::CSkinUIElementsHandler& handler, CAxisTarget& target) : handler(handler), target(target)
    {
    }
    bool Execute(const Zorvik::Containers::IConstNamedAttributes& attributes) override
    {
        // The prefix selects the attribute: with "x_" the id is read from x_param_info_id. Another
        // axis could use its own prefix on the same element.
        handler.ConnectParamInfo(target, &CAxisTarget::SetInfo, attributes, "x_");
        return true;
    }
    Zorvik::AppEngine::CSkinUIElementsHandler& handler;
    CAxisTarget& target;
};

using ElementConnections = CSkinBuildFixture;

TEST_F(ElementConnections, TheDescriptionNamedByIdReachesTheTargetUntilTheSkinCloses)
{
    auto* gain = new Zorvik::DataModel::Objects::CCaptureParam;
    host.GetSkinData().GetModel().AddCaptureParam("gain", gain, nullptr, true);
    CAxisTarget target;
    parser.RegisterStartElementCommand("GRAPH", new CGraphStart(handler, target));
    ASSERT_TRUE(Build(R"(<SKIN><GRAPH x_param_info_id="gain"/></SKIN>)"));
    EXPECT_EQ(target.info, &gain->GetInfo());
    // Unloading is what disconnects. It happens while the target is still in scope, since the
    // target is a local and goes before the fixture does.
    host.Unload();
    EXPECT_EQ(target.info, nullptr);
}

TEST_F(ElementConnections, AnIdThatNamesNoParameterFailsTheBuild)
{
    CAxisTarget target;
    parser.RegisterStartElementCommand("GRAPH", new CGraphStart(handler, target));
    EXPECT_FALSE(Build(R"(<SKIN><GRAPH x_param_info_id="missing"/></SKIN>)"));
    EXPECT_TRUE(Logged(Zorvik::Core::kMessageError, "missing: Unknown identifier (object does not exist)."));
    EXPECT_EQ(target.info, nullptr);
    // Unloaded here for the same reason, even though the build failed: the local target must not
    // go first.
    host.Unload();
}

} // namespace

namespace {

struct CPadStart : Zorvik::AppEngine::CSkinParser::IStartElementCommand {
    CPadStart(Zorvik::AppEngine::CSkinUIElementsHandler& handler, int axes) : handler(handler), axes(axes) {}
    bool Execute(const Zorvik::Containers::IConstNamedAttributes& attributes) override
    {
        // The number of axes decides which prefixed ids are looked for, x and y for 2, and z as
        // well for 3.
        handler.WarnWhenNotConnected(attributes, "param_id", axes);
        return true;
    }
    Zorvik::AppEngine::CSkinUIElementsHandler& handler;
    int axes;
};

TEST_F(ElementConnections, AnElementOfSeveralControlsWithoutAnyIdIsNamedInAWarning)
{
    parser.RegisterStartElementCommand("XY_PAD", new CPadStart(handler, 2));
    parser.RegisterStartElementCommand("XYZ_PAD", new CPadStart(handler, 3));
    // One id on any axis is enough to keep an element quiet, so only the two bare elements warn.
    // The test adds no parameters b or c, and the build still succeeds because the command
    // connects nothing.
    ASSERT_TRUE(Build(R"(<SKIN><XY_PAD/><XY_PAD y_param_id="b"/><XYZ_PAD/><XYZ_PAD z_param_id="c"/></SKIN>)"));
    EXPECT_EQ(log.GetMessageCount(Zorvik::Core::kMessageWarning), 2);
    EXPECT_TRUE(Logged(Zorvik::Core::kMessageWarning, "XY_PAD, not connected to any parameter (x or y)"));
    EXPECT_TRUE(Logged(Zorvik::Core::kMessageWarning, "XYZ_PAD, not connected to any parameter (x, y or z)"));
}

} // namespace
