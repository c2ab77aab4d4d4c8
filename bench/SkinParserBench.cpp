// The skin parser against the XML reader it stands on: a generated skin of about 1 MB holding
// 10,000 elements, parsed with one no-op command for their name, and the same buffer through a
// bare SAX2 reader with a handler that does nothing. The parser's own work (names and values
// to UTF-8, attribute sets, variables, definitions and templates looked up, dispatch) should
// cost at most as much again as the reading. Damaged skins (nested 100,000 deep, nested REPEATs
// of 65,536 plays each, a 2 MB value, a template that calls itself) are given up within ten
// parses of the healthy one.

#include "CountedLoop.h"
#include "RatioReporter.h"
#include "TempFolder.h"

#include "Platform/System/UserFolders.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/XercesLibrary.h"

#include <benchmark/benchmark.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zorvik;

const std::string& GeneratedSkin()
{
    static const std::string skin = [] {
        std::string text = "<SKIN>\n";
        for (int i = 0; i < 10000; ++i) {
            const std::string n = std::to_string(i);
            text += "<KNOB id=\"knob" + n + "\" param_id=\"dsp.input" + n + "\" x=\"" + std::to_string(i % 640) +
                    "\" y=\"" + std::to_string(i % 480) + "\" image=\"images/knobs/knob_" + n +
                    ".png\" image_count=\"64\" cursor=\"system::hand\"/>\n";
        }
        return text + "</SKIN>\n";
    }();
    return skin;
}

class CNoOpElement : public AppEngine::CSkinParser::IStartElementCommand {
public:
    bool Execute(const Containers::IConstNamedAttributes&) override { return true; }
};

void SkinParserParseText(benchmark::State& state)
{
    CoreUtilities::CMemMessageLog log;
    AppEngine::CSkinParser parser(&log);
    parser.RegisterStartElementCommand("KNOB", new CNoOpElement);
    const std::string& skin = GeneratedSkin();
    ZorvikBench::CCountedLoop counted(state, "SkinParserParseText");
    for (auto _ : counted)
        benchmark::DoNotOptimize(parser.ParseText(skin.c_str()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * skin.size()));
}
BENCHMARK(SkinParserParseText)->Unit(benchmark::kMillisecond);

// Damaged skins, each parsed until the parser gives up on it: a skin's size or shape must not
// decide how long an editor takes to open.
const std::string& DamagedSkin(int index)
{
    static const std::vector<std::string> skins = [] {
        std::string nested = "<SKIN>";
        for (int i = 0; i < 100000; ++i)
            nested += "<E>";
        return std::vector<std::string>{
            nested,
            "<SKIN><REPEAT count=\"65536\"><REPEAT count=\"65536\"><KNOB/></REPEAT></REPEAT></SKIN>",
            "<SKIN><KNOB id=\"" + std::string(2 * 1024 * 1024, 'x') + "\"/></SKIN>",
            "<SKIN><TEMPLATE id=\"T\"><T/><T/></TEMPLATE><T/></SKIN>",
        };
    }();
    return skins[static_cast<std::size_t>(index)];
}

void DamagedSkinParse(benchmark::State& state)
{
    CoreUtilities::CMemMessageLog log;
    AppEngine::CSkinParser parser(&log);
    parser.RegisterStartElementCommand("KNOB", new CNoOpElement);
    const std::string& skin = DamagedSkin(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (parser.ParseText(skin.c_str())) {
            state.SkipWithError("a damaged skin parsed");
            break;
        }
        log.Clear();
    }
}
BENCHMARK(DamagedSkinParse)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BareSax2Parse(benchmark::State& state)
{
    using namespace XERCES_CPP_NAMESPACE;
    AppEngine::InitializeXercesLibrary();
    const std::string& skin = GeneratedSkin();
    std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
    DefaultHandler handler;
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    ZorvikBench::CCountedLoop counted(state, "BareSax2Parse");
    for (auto _ : counted) {
        const MemBufInputSource input(reinterpret_cast<const XMLByte*>(skin.data()), skin.size(), "");
        reader->parse(input);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * skin.size()));
}
BENCHMARK(BareSax2Parse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The parser's built-in variables create the user's folders: keep them out of the home folder.
    Tests::TempFolder folder;
    Platform::RedirectUserFolders(folder.GetPath().c_str());
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        reporter.PrintRatioWithoutGoal("SkinParserParseText", "SkinParserParseText", "BareSax2Parse",
                                       ZorvikBench::kCountedElsewhere);
        // Against the healthy skin of 10,000 elements: a damaged one costs at most ten of them, well
        // within the time a host may wait for an editor to open.
        const char* damaged[] = {"nested 100,000 deep", "nested REPEATs of 65,536", "a 2 MB value",
                                 "a template that calls itself"};
        for (int i = 0; i < 4; ++i)
            reporter.PrintRatio(("damaged skin parse (" + std::string(damaged[i]) + ") / healthy skin parse").c_str(),
                                "DamagedSkinParse/" + std::to_string(i), "SkinParserParseText", 10.0);
        Platform::RedirectUserFolders(nullptr);
    });
}
