// A collection of the user interface grown at run time, headless: the count of a collection
// whose items are rows of 4 knobs is raised from 0 to 64 in a loaded skin widget, against the
// same 256 knobs written out in a flat skin and loaded (pre-parse, main pass, link, layout).
// Each item replays its recording through a parser and a handler of its own, with nothing
// parsed again: the goal is at most 2.

#include "RatioReporter.h"

#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "SkinUI/StripFiles.h"
#include "TempFolder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Zorvik;

constexpr int kItems = 64;
constexpr int kKnobsPerItem = 4;

const Tests::TempFolder& Folder()
{
    static const Tests::TempFolder folder;
    return folder;
}

const std::string& Knob()
{
    static const std::string image = WriteStripFile(Folder(), "knob.bmp", 16, 16, {0x202020, 0xE0E0E0});
    return image;
}

// Parameters list[<item>].k<knob> for every item, and list[].k<knob> for the item the load
// builds to check the content.
std::string Params()
{
    std::string text;
    for (int item = -1; item < kItems; ++item)
        for (int knob = 0; knob < kKnobsPerItem; ++knob)
            text += "<PARAM id=\"list[" + (item >= 0 ? std::to_string(item) : std::string()) + "].k" +
                    std::to_string(knob) + "\" max=\"1\"/>";
    return text;
}

std::string Row(const std::string& item)
{
    std::string text = "<ROW>";
    for (int knob = 0; knob < kKnobsPerItem; ++knob)
        text += "<IMAGE_PARAM_KNOB param_id=\"" + item + ".k" + std::to_string(knob) + "\" image=\"" + Knob() + "\"/>";
    return text + "</ROW>";
}

std::string CollectionSkin()
{
    return "<SKIN>" + Params() + "<COLUMN><COLLECTION id=\"list\" count=\"0\" exposed=\"true\">" + Row("$item_id$") +
           "</COLLECTION></COLUMN></SKIN>";
}

std::string FlatSkin()
{
    std::string text = "<SKIN>" + Params() + "<COLUMN>";
    for (int item = 0; item < kItems; ++item)
        text += Row("list[" + std::to_string(item) + "]");
    return text + "</COLUMN></SKIN>";
}

bool Failed(benchmark::State& state, Platform::Headless::CHeadlessDriver& driver, bool done)
{
    const auto shown = driver.GetMessageBoxes().GetShown();
    if (done && shown.empty())
        return false;
    state.SkipWithError(shown.empty() ? "the skin did not load" : shown.back().text.c_str());
    return true;
}

void GrowCollection(benchmark::State& state)
{
    Platform::Headless::CHeadlessDriver driver;
    const std::string path = Folder().WriteFile("collection.xml", CollectionSkin());
    AppEngine::CGUISkinWidget skin;
    if (Failed(state, driver, skin.LoadSkin(path.c_str(), 1.0)))
        return;
    DataModel::Objects::ICaptureParam* count = skin.GetSkinData().GetModel().GetObjects()->GetParam("list.count", false);
    if (Failed(state, driver, count != nullptr))
        return;
    for (auto _ : state) {
        count->SetValue(kItems);
        state.PauseTiming();
        count->SetValue(0);
        state.ResumeTiming();
    }
    Failed(state, driver, true);
}
BENCHMARK(GrowCollection)->Unit(benchmark::kMillisecond);

void LoadFlatSkin(benchmark::State& state)
{
    Platform::Headless::CHeadlessDriver driver;
    const std::string path = Folder().WriteFile("flat.xml", FlatSkin());
    AppEngine::CGUISkinWidget skin;
    for (auto _ : state) {
        if (Failed(state, driver, skin.LoadSkin(path.c_str(), 1.0)))
            return;
        state.PauseTiming();
        skin.Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadFlatSkin)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatio("COLLECTION count raised from 0 to 64 at run time (4 elements per item) / the same 256 "
                            "elements in a flat skin, loaded",
                            "GrowCollection", "LoadFlatSkin", 2);
    });
}
