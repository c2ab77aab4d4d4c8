// A skin of 200 text elements (PARAM_TEXT, TEXT and PARAM_TEXT_CONTROL over 200 parameters)
// loaded into a skin window (pre-parse, main pass, link, layout; no native window) against the
// same text through the skin parser with one no-op command per element name (goal: at most
// 15). The elements share three fonts: the fonts matched during a load are printed, one per
// distinct face, size and style rather than one per element.

#include "RatioReporter.h"

#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Gdi/Gdi.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace Zorvik;

constexpr int kElements = 200;

// Builds the skin on the first call and keeps it, so the file that is loaded and the buffer that
// is parsed hold the same text.
const std::string& SkinText()
{
    static const std::string text = [] {
        std::string skin = "<SKIN>";
        for (int index = 0; index < kElements; ++index) {
            const std::string n = std::to_string(index);
            // Ten elements make a row. Index 0 only opens one, index 10 closes it and opens the
            // next, and the return below closes the last, so 200 elements give 20 balanced rows.
            if (index % 10 == 0)
                skin += index == 0 ? "<ROW>" : "</ROW><ROW>";
            // The kinds take turns: indexes 0, 3, 6 become PARAM_TEXT, 1, 4, 7 TEXT and 2, 5, 8
            // PARAM_TEXT_CONTROL, which makes 67, 67 and 66 of them.
            switch (index % 3) {
            case 0:
                skin += "<PARAM_TEXT param_id=\"p" + n + "\" value_format=\".2\" font_size=\"12\" width=\"60\"/>";
                break;
            case 1:
                skin += "<TEXT value=\"Label " + n + "\" font_size=\"14\" font_weight=\"bold\"/>";
                break;
            default:
                skin += "<PARAM_TEXT_CONTROL param_id=\"p" + n + "\" value_suffix=\" dB\" font_size=\"12\" "
                        "text_color_hover=\"#FF0000\"/>";
                break;
            }
        }
        return skin + "</ROW></SKIN>";
    }();
    return text;
}

std::string SkinPath()
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "zorvik-skintext-bench-skin.xml";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned. A later call overwrites it.
    std::ofstream(path) << SkinText();
    return path.string();
}

void AddParams(AppEngine::CGUISkinWidget& skin)
{
    for (int index = 0; index < kElements; ++index) {
        auto* param = new DataModel::Objects::CCaptureParam;
        param->GetWritableInfo().SetType(2);
        param->GetWritableInfo().SetMax(10.0);
        // These names must match the param_id values in SkinText. Every index gets a parameter,
        // though the TEXT elements (p1, p4, ...) refer to none.
        const std::string name = "p" + std::to_string(index);
        skin.GetSkinData().GetModel().AddCaptureParam(name.c_str(), param, nullptr, true);
    }
}

// Stays at -1 until a load has succeeded, which tells "not measured" from a count of zero.
int fontsMatched = -1;

void LoadTextSkin(benchmark::State& state)
{
    Platform::Headless::CHeadlessDriver driver;
    const std::string path = SkinPath();
    for (auto _ : state) {
        // A fresh widget and its parameters are made for each pass with the clock stopped, so only
        // LoadSkin is timed, reading the file included.
        state.PauseTiming();
        auto skin = std::make_unique<AppEngine::CGUISkinWidget>();
        skin->SetReportLoadingMessages(false);
        AddParams(*skin);
        const int before = Platform::GetFontMatchCount();
        state.ResumeTiming();
        if (!skin->LoadSkin(path.c_str(), 1.0)) {
            state.SkipWithError("the skin did not load");
            return;
        }
        state.PauseTiming();
        // Only the first successful load in the process is recorded; later passes and repetitions
        // leave the number alone.
        if (fontsMatched < 0)
            fontsMatched = Platform::GetFontMatchCount() - before;
        skin.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadTextSkin)->Unit(benchmark::kMillisecond)->Repetitions(5);

class CNoOpElement : public AppEngine::CSkinParser::IStartElementCommand {
public:
    bool Execute(const Containers::IConstNamedAttributes&) override { return true; }
};

void ParseTextSkin(benchmark::State& state)
{
    CoreUtilities::CMemMessageLog log;
    AppEngine::CSkinParser parser(&log);
    // These are all the element names SkinText writes; a new element kind there needs its name
    // here too.
    for (const char* name : {"SKIN", "ROW", "PARAM_TEXT", "TEXT", "PARAM_TEXT_CONTROL"})
        parser.RegisterStartElementCommand(name, new CNoOpElement);
    const std::string& text = SkinText();
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.ParseText(text.c_str()));
}
BENCHMARK(ParseTextSkin)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        // The "/repeats:5" suffix comes from Repetitions(5) at the registrations, so the two must
        // change together.
        reporter.PrintMedianRatio("200 text elements (PARAM_TEXT, TEXT, PARAM_TEXT_CONTROL) loaded / their text parsed",
                                  "LoadTextSkin/repeats:5", "ParseTextSkin/repeats:5", 15.0);
        reporter.PrintMilliseconds("200 text elements loaded", "LoadTextSkin/repeats:5");
        std::printf("fonts matched while 200 text elements loaded: %d\n", fontsMatched);
    });
}
