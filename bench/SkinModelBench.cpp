// Exposure through the skin model against plain publishing: 1,000 parameters exposed with a
// filter that holds only their names (every sub-object name is rejected), and the
// same 1,000 dynamic objects built with the object builder and added to an objects dictionary.
// Rejected sub-names should cost next to nothing: at most half as much again.

#include "RatioReporter.h"

#include "Zorvik/DataModel/CDataModelPersistencyPolicy.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/SkinEngine/CAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/CSkinModel.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Zorvik;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::ICaptureParam;

constexpr int kParams = 1000;

struct CParams {
    CParams()
    {
        for (int i = 0; i < kParams; ++i) {
            names.push_back("param" + std::to_string(i));
            filter.AddName(names.back().c_str());
        }
    }
    std::vector<std::string> names;
    std::vector<CCaptureParam> params = std::vector<CCaptureParam>(kParams);
    AppEngine::CSkinModelExposure filter;
};

CParams& Params()
{
    static CParams params;
    return params;
}

void ExposeParamsWithNameFilter(benchmark::State& state)
{
    CParams& p = Params();
    for (auto _ : state) {
        AppEngine::CSkinModel model(nullptr, nullptr, nullptr, nullptr);
        for (int i = 0; i < kParams; ++i)
            benchmark::DoNotOptimize(model.AddCaptureParam(p.names[i].c_str(), &p.params[i], &p.filter, false));
    }
}
BENCHMARK(ExposeParamsWithNameFilter)->Unit(benchmark::kMicrosecond);

void BuildAndAddParams(benchmark::State& state)
{
    CParams& p = Params();
    const DataModel::CModelObjectBuilder builder(DataModel::CDataModelPersistencyPolicy::GetInstance(), nullptr);
    for (auto _ : state) {
        AppEngine::CAppObjectsDictionary dictionary(nullptr);
        for (int i = 0; i < kParams; ++i)
            benchmark::DoNotOptimize(dictionary.AddObject(
                p.names[i].c_str(), builder.BuildObject(static_cast<ICaptureParam*>(&p.params[i]), 0, 0), true));
    }
}
BENCHMARK(BuildAndAddParams)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatio("SkinModelExposeParams", "ExposeParamsWithNameFilter", "BuildAndAddParams", 1.5);
    });
}
