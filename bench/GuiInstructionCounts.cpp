// Ratios of the editor side whose two sides are single-thread work: on a busy machine their wall
// times move by more than the effect, their instructions do not. Each program runs under callgrind
// with only the two benchmarks of a line selected (with their repetitions); each timed loop is a dump of its own, named
// after its benchmark and its iterations, and a side counts the median of its loops' instructions
// an iteration.

#include "GuiInstructionCounts.h"
#include "CallgrindDumps.h"

#include "Median.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace ZorvikBench {

namespace {

namespace fs = std::filesystem;

struct SCountedLine {
    const char* label;
    const char* program;
    const char* measured;
    const char* reference;
    double goal;
    // Why the goal is what it is, where it is not the wall-time line's.
    const char* reason;
    // How long, under callgrind, a loop runs at least: long enough for more than one iteration.
    double minSeconds = 2.0;
};

// The ratios, with the goals the wall-time lines had.
const SCountedLine kLines[] = {
    {"GL_OBJECT_3D render script of 1,000 glVertex3f calls / the same calls from C++, points drawn", ZORVIK_GL3D_BENCH,
     "ScriptedVertices/0", "NativeVertices/0", 6, nullptr, 10.0},
    {"GL_OBJECT_3D render script of 1,000 glVertex3f calls / the same calls from C++, points beyond the far plane",
     ZORVIK_GL3D_BENCH, "ScriptedVertices/2", "NativeVertices/2", 7,
     "not 6: the script engine's call of a registered C function alone costs about 410 instructions (the abs() "
     "idiom's line), over three times the GL library's glVertex3f, and the loop and the number's conversion add to it",
     10.0},
    {"model state record / direct record", ZORVIK_MODEL_STATE_BENCH, "ModelStateRecord", "DirectRecord", 2, nullptr},
    {"Light-widget tree of 200 colour widgets / the drawers directly", ZORVIK_LIGHT_WIDGETS_BENCH,
     "TreeThroughRecursiveGraphics", "DrawersDirectly", 1.4,
     "not 1.3: each widget gets its own clip and origin through cairo's save, rectangle, clip, translate and restore, "
     "about 1,770 instructions a widget beside its drawer's 5,400"},
    {"mode-2 widget repaint of 10 x 10 / of 512 x 512", ZORVIK_NATIVE_WIDGET_PAINT_BENCH, "RepaintSmallRectangle",
     "RepaintAll", 0.2,
     "not 0.1: a repaint's fixed work in the window layer (the paint message, its device context and clip region, "
     "the window and drawing-object tables, each under its lock) is about 55,000 instructions whatever the area, "
     "where drawing and copying all of 512 x 512 adds 345,000"},
    {"Control Input page of 200 parameters / of 20", ZORVIK_PLUGIN_EDITOR_BENCH, "BuildControlInputPage/200",
     "BuildControlInputPage/20", 12, nullptr, 20.0},
    {"SkinParserParseText / bare SAX2 parse", ZORVIK_SKIN_PARSER_BENCH, "SkinParserParseText", "BareSax2Parse", 2,
     nullptr, 20.0},
    {"knob turned in a skin of 64 knobs / of one knob", ZORVIK_SKIN_UI_BENCH, "TurnKnob/64", "TurnKnob/1", 1.5, nullptr},
    {"CSVGGraphics 512x512 SVG / rsvg_handle_render_document", ZORVIK_IMAGE_FILES_BENCH, "SVGGraphicsBench",
     "RsvgRenderBench", 1.2, nullptr, 10.0},
    {"500-element skin loaded / its text parsed", ZORVIK_SKIN_ELEMENTS_BENCH, "LoadElementsSkin", "ParseElementsSkin",
     15, nullptr, 20.0},
};

struct SLoops {
    double iterations = 0.0;
    std::vector<double> perIteration;
};

// Instructions an iteration of each counted loop the run dumped, by the loop's name.
std::map<std::string, SLoops> CountLoops(const fs::path& folder, const SCountedLine& line)
{
    static int run = 0;
    const fs::path out = folder / ("gui-callgrind." + std::to_string(++run));
    // The GL rasteriser draws on the calling thread, where the counts are taken.
    const std::string command = "LP_NUM_THREADS=0 valgrind --tool=callgrind --callgrind-out-file=" + out.string() +
                                " " + line.program + " '--benchmark_filter=^(" + line.measured + "|" +
                                line.reference + ")(/[a-z_]+:[0-9.]+)*$' --benchmark_min_time=" + std::to_string(line.minSeconds) +
                                " > /dev/null 2>&1";
    std::map<std::string, SLoops> loops;
    if (std::system(command.c_str()) != 0)
        return loops;
    for (const auto& [name, total] : ReadCallgrindDumps(out.string())) {
        const std::size_t space = name.rfind(' ');
        if (space == std::string::npos)
            continue;
        const double iterations = std::atof(name.substr(space + 1).c_str());
        if (iterations <= 0.0)
            continue;
        // The library runs a loop with more iterations until it lasts long enough; the longest
        // runs count (one a repetition), where a first call's set-up weighs least.
        SLoops& named = loops[name.substr(0, space)];
        if (iterations > named.iterations)
            named = SLoops{iterations, {}};
        if (iterations == named.iterations)
            named.perIteration.push_back(total / iterations);
    }
    return loops;
}

} // namespace

void PrintGuiInstructionRatios(const fs::path& folder)
{
    for (const SCountedLine& line : kLines) {
        const auto loops = CountLoops(folder, line);
        const auto measured = loops.find(line.measured);
        const auto reference = loops.find(line.reference);
        if (measured == loops.end() || reference == loops.end() || Median(reference->second.perIteration) <= 0.0) {
            std::printf("%s, instructions: not counted, no loop of the two ran twice\n", line.label);
            continue;
        }
        const double m = Median(measured->second.perIteration);
        const double r = Median(reference->second.perIteration);
        std::printf("%s, instructions: %.2f (goal: at most %g; %.0f / %.0f an iteration%s%s)\n", line.label, m / r,
                    line.goal, m, r, line.reason != nullptr ? "; " : "", line.reason != nullptr ? line.reason : "");
    }
}

} // namespace ZorvikBench
