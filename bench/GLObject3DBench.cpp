// What a scripted 3-D object's render script pays for its GL calls: a GL_OBJECT_3D whose script
// makes 1,000 glVertex3f calls against an object making the same 1,000 calls from C++, each
// drawn as its view draws it, with the same context current. The points lie in the view (the
// paint), then beyond its far plane (the calls alone, the rasteriser left out). Run once, the
// program ends with the ratios of the two (goal: at most 6: each script call is one native call).

#include "BenchTextSource.h"
#include "CountedLoop.h"
#include "RatioReporter.h"

#include "Zorvik/AngelScriptEngine/OptionalScriptAPIs.h"
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"
#include "Zorvik/AppEngineAngelScript/OpenGL/RegisterOpenGL.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/GUI/OpenGL/C3DObjectBase.h"
#include "Zorvik/SkinEngine/CTextSource.h"
#include "Zorvik/SkinEngine/UI/OpenGL/C3DGLScriptObject.h"

#include "Platform/GL/CEglContexts.h"
#include "Platform/GL/GLEntryPoints.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace Zorvik;

constexpr int kVertices = 1000;

// At depth 0 the points are drawn; at depth 2 they lie beyond the far plane.
std::string RenderScript(int depth)
{
    return "glBegin(GL_POINTS); for (int i = 0; i < 1000; ++i) glVertex3f(i * 0.001, 0.5, " + std::to_string(depth)
           + "); glEnd();";
}

// A context of a 100 x 100 view, current while the object lives.
class CCurrentContext {
public:
    CCurrentContext()
    {
        m_context = Platform::CEglContexts::GetInstance().Create(0, 1);
        current = Platform::CEglContexts::GetInstance().MakeCurrent(m_context, 1, 100, 100);
    }
    ~CCurrentContext()
    {
        Platform::CEglContexts::GetInstance().Release();
        Platform::CEglContexts::GetInstance().Delete(m_context);
    }
    CCurrentContext(const CCurrentContext&) = delete;
    CCurrentContext& operator=(const CCurrentContext&) = delete;

    bool current = false;

private:
    Platform::HGLRC m_context = nullptr;
};

class CNativePoints : public GUI::OpenGL::C3DObjectBase {
public:
    explicit CNativePoints(float depth) : m_depth(depth) {}

protected:
    void DrawObject() override
    {
        const Platform::CGLEntryPoints& gl = Platform::GetGLEntryPoints();
        gl.glBegin(GL_POINTS);
        for (int i = 0; i < kVertices; ++i)
            gl.glVertex3f(static_cast<float>(i * 0.001), 0.5f, m_depth);
        gl.glEnd();
    }

private:
    float m_depth;
};

void ScriptedVertices(benchmark::State& state)
{
    CCurrentContext context;
    AngelScriptEngine::SetOptionalScriptBinding("OpenGL", &AppEngineAngelScript::RegisterOpenGL);
    AppEngineAngelScript::CASAppScriptEngine engine;
    engine.Init();
    engine.EnableExtension("OpenGL");
    const std::unique_ptr<Core::ICommand> render(engine.CreateScriptCommand(RenderScript(static_cast<int>(state.range(0))).c_str(), nullptr, BenchSource("bench")));
    if (!context.current || !engine.CompileScripts(nullptr))
        state.SkipWithError("no GL context, or the render script does not compile");
    C3DGLScriptObject object(render.get());
    {
        ZorvikBench::CCountedLoop counted(state, "ScriptedVertices/" + std::to_string(state.range(0)));
        for (auto _ : counted)
            object.Draw();
    }
    object.Disconnect();
    engine.Disconnect();
}

void NativeVertices(benchmark::State& state)
{
    CCurrentContext context;
    if (!context.current)
        state.SkipWithError("no GL context");
    CNativePoints object(static_cast<float>(state.range(0)));
    ZorvikBench::CCountedLoop counted(state, "NativeVertices/" + std::to_string(state.range(0)));
    for (auto _ : counted)
        object.Draw();
}

} // namespace

BENCHMARK(ScriptedVertices)->Arg(0)->Arg(2);
BENCHMARK(NativeVertices)->Arg(0)->Arg(2);

int main(int argc, char** argv)
{
    // Processor time: single-thread work, on a machine that is often busy.
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatioWithoutGoal("a GL_OBJECT_3D render script of 1,000 glVertex3f calls / the same 1,000 "
                                       "calls from C++ in the same paint",
                                       "ScriptedVertices/0", "NativeVertices/0", ZorvikBench::kCountedElsewhere);
        reporter.PrintRatioWithoutGoal("the same with the points beyond the far plane (the calls alone, nothing "
                                       "rasterised)",
                                       "ScriptedVertices/2", "NativeVertices/2", ZorvikBench::kCountedElsewhere);
    });
}
