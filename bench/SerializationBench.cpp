// Recording one undo step of a state of 1,000 values of which one changed, against recording
// the full state as the plug-in stores it (the XML text of a state chunk). A snapshot that
// shares nothing with the one before is measured beside them. Run once, the program ends with
// the step-to-full ratio (goal: at most 0.1).

#include "RatioReporter.h"

#include "Zorvik/Serialization/CIncrementalHistoryManager.h"
#include "Zorvik/Serialization/CIncrementalMemDataObject.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zorvik::Serialization;

constexpr int kValueCount = 1000;

class CBenchState : public virtual ISerializable {
public:
    CBenchState()
    {
        for (int i = 0; i < kValueCount; ++i) {
            m_names.push_back(std::string("p").append(std::to_string(i)));
            m_values.push_back(0.001 * i);
        }
    }
    void ChangeOne(int step) { m_values[static_cast<std::size_t>(step % kValueCount)] += 1.0; }
    bool SerializeTo(IWriteDataStream& stream) const override
    {
        bool written = true;
        for (std::size_t i = 0; i < m_values.size(); ++i)
            written = stream.WriteDouble(m_names[i].c_str(), m_values[i]) && written;
        return written;
    }
    bool DeSerializeFrom(const IReadDataStream&) override { return true; }

private:
    std::vector<std::string> m_names;
    std::vector<double> m_values;
};

void IncrementalUndoStep(benchmark::State& state)
{
    CBenchState target;
    CIncrementalHistoryManager history(&target);
    history.SetMaxSteps(128);
    history.AddStep();
    int step = 0;
    for (auto _ : state) {
        target.ChangeOne(step++);
        history.AddStep();
    }
    // What a step holds of its own: the values that differ from the snapshot before it.
    CIncrementalMemDataObject previous(nullptr);
    target.SerializeTo(previous);
    CIncrementalMemDataObject next(&previous, false, nullptr);
    target.ChangeOne(step);
    target.SerializeTo(next);
    CIncrementalMemDataObject difference(nullptr);
    CIncrementalMemDataObject::BuildDifference(previous, next, difference);
    state.counters["new values"] = static_cast<double>(difference.GetCount());
}

void FullStateText(benchmark::State& state)
{
    CBenchState target;
    int step = 0;
    for (auto _ : state) {
        target.ChangeOne(step++);
        CXmlDataObject chunk("Preset", CXmlBaseDataObject::Attributes);
        target.SerializeTo(chunk);
        char* text = nullptr;
        chunk.SaveToText(&text);
        benchmark::DoNotOptimize(text);
        delete[] text;
    }
}

void UnsharedSnapshot(benchmark::State& state)
{
    CBenchState target;
    int step = 0;
    for (auto _ : state) {
        target.ChangeOne(step++);
        CIncrementalMemDataObject snapshot(nullptr);
        target.SerializeTo(snapshot);
        benchmark::DoNotOptimize(snapshot.GetCount());
    }
}

} // namespace

BENCHMARK(IncrementalUndoStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullStateText)->Unit(benchmark::kMicrosecond);
BENCHMARK(UnsharedSnapshot)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {}, [&](const auto& reporter) {
        reporter.PrintRatio("undo step / full state record", "IncrementalUndoStep", "FullStateText", 0.1);
    });
}
