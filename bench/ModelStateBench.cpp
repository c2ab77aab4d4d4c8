// Taking the model state of 1,000 parameters and writing its record into a memory data object,
// against writing the same 1,000 items (a "name" text and a "value" double under "p0" to
// "p999") straight into one. Run once, the program ends with the state-to-direct ratio, the
// median of interleaved repetitions (goal: at most 2).

#include "CountedLoop.h"
#include "RatioReporter.h"

#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/SkinEngine/CModelState.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Zorvik;

constexpr int kParamCount = 1000;

std::string Numbered(const char* prefix, int index)
{
    std::string name(prefix);
    name += std::to_string(index);
    return name;
}

// The same name and value as a state's parameter item, written by hand.
class CDirectItem : public virtual Serialization::ISerialize {
public:
    CDirectItem(const std::string& name, double value) : m_name(name), m_value(value) {}
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteString("name", m_name.c_str()) && stream.WriteDouble("value", m_value);
    }

private:
    const std::string& m_name;
    double m_value;
};

// The parameters as a skin model publishes them.
void FillDictionary(Runtime::CDynamicObjectsDictionary& dictionary)
{
    for (int i = 0; i < kParamCount; ++i) {
        auto* param = new DataModel::Objects::CCaptureParam;
        param->GetWritableInfo().SetMax(1.0);
        param->SetValue(0.001 * i);
        dictionary.AddObject(Numbered("param", i).c_str(),
                             DataModel::CModelObjectBuilder().BuildObject(
                                 static_cast<DataModel::Objects::ICaptureParam*>(param), 1, 0),
                             true);
    }
}

void ModelStateRecord(benchmark::State& state)
{
    Runtime::CDynamicObjectsDictionary dictionary;
    FillDictionary(dictionary);
    ZorvikBench::CCountedLoop counted(state, "ModelStateRecord");
    for (auto _ : counted) {
        AppEngine::CModelState modelState;
        modelState.Capture(dictionary, nullptr, false);
        Serialization::CMemDataObject record;
        modelState.SerializeTo(record);
        benchmark::DoNotOptimize(record.GetCount());
    }
}

void DirectRecord(benchmark::State& state)
{
    // The names exist beforehand, as the parameters' names do; the keys are made as written.
    std::vector<std::string> names;
    for (int i = 0; i < kParamCount; ++i)
        names.push_back(Numbered("param", i));
    ZorvikBench::CCountedLoop counted(state, "DirectRecord");
    for (auto _ : counted) {
        Serialization::CMemDataObject record;
        for (int i = 0; i < kParamCount; ++i)
            record.WriteObject(Numbered("p", i).c_str(), CDirectItem(names[i], 0.001 * i));
        benchmark::DoNotOptimize(record.GetCount());
    }
}

} // namespace

// Interleaved repetitions, the median of their ratios: on a busy machine a burst of load that
// falls on one side moves a single ratio by more than the goal's margin.
BENCHMARK(ModelStateRecord)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(DirectRecord)->Unit(benchmark::kMicrosecond)->Repetitions(9);

int main(int argc, char** argv)
{
    const ZorvikBench::SRunOptions options{.processorTime = true, .randomInterleaving = true};
    return ZorvikBench::RunBenchmarks(argc, argv, options, [&](const auto& reporter) {
        reporter.PrintMedianRatio("model state record / direct record", "ModelStateRecord/repeats:9",
                                  "DirectRecord/repeats:9", 0.0, ZorvikBench::kCountedElsewhere);
    });
}
