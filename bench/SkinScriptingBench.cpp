// What a script pays to change a parameter through its proxy: 100,000 "p += 1.0" in one script
// call against the same 100,000 changes made from C++ through the parameter's interface. Run
// once, the program ends with the ratio of the two (goal: at most 8).

#include "RatioReporter.h"

#include "Zorvik/AngelScriptEngine/CASEngine.h"
#include "Zorvik/AppEngineAngelScript/CASProxyTree.h"
#include "Zorvik/AppEngineAngelScript/CASValueProxies.h"
#include "Zorvik/AppEngineAngelScript/ProxyTypeRegistration.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <new>

namespace {

using namespace Zorvik;
using namespace Zorvik::AppEngineAngelScript;
using Zorvik::DataModel::Objects::ICaptureParam;

constexpr int kSteps = 100000;

struct CBenchParam : DataModel::Objects::CCaptureParam {
    CBenchParam() { GetWritableInfo().SetMax(1e300); }
};

void ScriptAddAssign(benchmark::State& state)
{
    CBenchParam param;
    AngelScriptEngine::CASEngine engine;
    engine.Init(nullptr);
    RegisterObjectProxyType(engine.GetEngine(), nullptr, "Zv");
    RegisterConstParamProxyType(engine.GetEngine(), nullptr, "Zv");
    RegisterParamProxyType(engine.GetEngine(), nullptr, "Zv");
    auto* tree = new CASProxyTree(1);
    void* block = CASProxyTree::AllocateBlock(sizeof(CASCaptureParamProxy));
    tree->AddBlock(block);
    engine.RegisterGlobalProperty("Zv::Param p", new (block) CASCaptureParamProxy(tree, static_cast<ICaptureParam*>(&param)),
                                  nullptr);
    const std::unique_ptr<AngelScriptEngine::IASScript> script(
        engine.CompileScript("for (int i = 0; i < 100000; ++i) p += 1.0;", nullptr, nullptr, 0));
    if (script == nullptr)
        state.SkipWithError("the script does not compile");
    for (auto _ : state)
    {
        if (script != nullptr)
            script->Execute(nullptr);
    }
    benchmark::DoNotOptimize(param.GetValue());
    tree->DisconnectAll();
    engine.Shutdown();
    tree->Release();
}

void NativeAddAssign(benchmark::State& state)
{
    CBenchParam param;
    ICaptureParam& p = param;
    for (auto _ : state)
    {
        for (int i = 0; i < kSteps; ++i)
            p.SetValue(p.GetValue() + 1.0);
    }
    benchmark::DoNotOptimize(param.GetValue());
}

} // namespace

BENCHMARK(ScriptAddAssign);
BENCHMARK(NativeAddAssign);

int main(int argc, char** argv)
{
    // Processor time: single-thread work, on a machine that is often busy.
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatio("100,000 p += 1.0 in one script call / 100,000 SetValue(GetValue() + 1.0) from C++ on the "
                            "same parameter",
                            "ScriptAddAssign", "NativeAddAssign", 8);
    });
}
