#include "LibraryCheckScripts.h"
#include "Zorvik/AppEngineAngelScript/CASSkinEnginePool.h"

#include "SkinScripting/SkinScriptLoad.h"

#include <string>

using namespace Zorvik;

namespace {

using AppEngineAngelScript::CASSkinEnginePool;
using ZorvikTests::CSkin;

// A skin section that stops the script library inside its build is told as a script error; the
// engine it left is never given back to the pool, and the skin loaded next runs on a new one.
TEST(ScriptLibraryCheckTest, ASkinScriptStoppingTheLibraryIsToldAndItsEngineNeverReused)
{
    for (const Tests::SLibraryCheckScript& row : Tests::kLibraryCheckScripts)
    {
        while (CASSkinEnginePool::CountIdle() > 0)
            CASSkinEnginePool::Take();
        CSkin skin;
        skin.AddParam("gain");
        EXPECT_FALSE(skin.Load(row.script, {"gain = 1;"})) << row.script;
        const std::string messages = skin.AllMessages();
        EXPECT_NE(std::string::npos, messages.find(std::string(Tests::kLibraryCheckMessage))) << messages;
        EXPECT_NE(std::string::npos, messages.find(row.place)) << messages;
        skin.Reopen();
        EXPECT_EQ(0u, CASSkinEnginePool::CountIdle()) << "the abandoned engine is not kept for a later skin";

        ASSERT_TRUE(skin.Load(ZorvikTests::kCounter, {ZorvikTests::kCount})) << skin.AllMessages();
        ASSERT_TRUE(skin.commands[0]->Execute());
        EXPECT_EQ(1.0, skin.ValueOf("gain"));
    }
}

} // namespace
