/*
 * Builds a skin whose canvas carries a render script while no script engine is available: the
 * build still succeeds, with a warning logged.
 */
#include "CSkinBuildFixture.h"

namespace {

using ScriptCanvasElement = CSkinBuildFixture;

TEST_F(ScriptCanvasElement, WithoutAScriptEngineIsSkippedAndTheSkinLoads)
{
    EXPECT_TRUE(Build(R"(<SKIN><CANVAS width="20" height="20" render_script="int x = 1;"/><WIDGET/></SKIN>)"));
    EXPECT_TRUE(Logged(Zorvik::Core::kMessageWarning, "No script engine available, cannot use script canvas."));
}

} // namespace
