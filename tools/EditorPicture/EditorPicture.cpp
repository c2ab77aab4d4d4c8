// Draws a plug-in's editor as a host shows it after a render, into a PNG file.
//
//   zorvik-editor-picture [--state FILE] [--tempo BPM [--time-signature N/D]] [MODULE.so] INPUT OUTPUT.png
//                         [PARAMETER=VALUE]...
//
// Without MODULE, the product linked into this program makes an instance as the module's entry
// does, with the example installed beside the program as its data folder, and its editor is
// drawn on the headless back-end: no display is needed. With MODULE (a name ending in ".so" or a
// shared library), that module is loaded as zorvik-render loads it and its editor is opened in an X window
// of this program's own and read back from the display server: it needs a display (DISPLAY).
//
// The parameters are set as zorvik-render sets them, and INPUT is processed through the
// instance before the editor opens, so that its knobs and meters show that render's settings
// and its last output. With --state, the instance first takes the state in FILE, as a host
// restores a session (the plug-in's chunk, as effGetChunk gave it). The render gives the plug-in
// the transport zorvik-render gives it: none unless --tempo states a tempo, then playing from the
// first bar at that tempo and time signature, so a tempo-synced editor shows that tempo's values.
// An option the tool does not take is named as an option. The plug-in runs in the
// user's own folders, as in a host: it reads the settings and presets there and appends to its
// log there. The boxes the editor showed (the skin's loading report among them) and the DSP
// script's messages, when it warned or failed, are told on standard error from what it appended
// during the run: a box on the headless back-end, or one on the display where nobody reads it,
// says nothing otherwise; the instance itself is asked whether its DSP script failed, and
// whether blocks passed through it unprocessed while the script loaded (the input is processed
// offline), as zorvik-render asks it. Exits with 1 when a file, the display, the module or its
// editor fails; with 2 when an assignment names no parameter (before drawing), when the skin,
// the DSP script or a skin script failed (to load, or while the input was processed), when
// blocks passed through unprocessed, or when a native DSP module's shutdown() did not return
// (the module's line on standard error names it; the tool waits for it no longer than the
// watchdog's limit). An argument that is no assignment, or an option or its value that is wrong,
// exits with 2 before anything is loaded.

#include "EditorPicture/StateFile.h"
#include "EditorPicture/X11EditorPicture.h"
#include "RenderDemo/PluginLogWatch.h"
#include "RenderDemo/RenderSupport.h"
#include "RenderDemo/RenderTransport.h"
#include "ZorvikExt/VSTModule/ModuleEffect.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"
#include "Zorvik/System/CEndingThreads.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/System/FileWriting.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/System/UserFolders.h"
#include "Platform/Win32/Windows.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;

// The editor's timers refresh what it shows every 50 ms; a few rounds of the host's idle calls
// let every published value reach the skin.
void IdleEditor(Platform::Headless::CHeadlessDriver& driver, ZorvikTest::CVstTestHost& host)
{
    for (int round = 0; round < 8; ++round) {
        driver.AdvanceClock(50);
        host.Dispatch(Vst2::effEditIdle);
        driver.PumpUntilIdle();
    }
}

// The editor is opened before the render, as during playback: the meters show what it let through.
bool SaveHeadlessPicture(Platform::Headless::CHeadlessDriver& driver, ZorvikTest::CVstTestHost& host,
                         const std::function<void()>& whileOpen, const char* path, std::string& error)
{
    const Platform::HWND hostWindow = driver.CreateHostWindow(0, 0, 1024, 768);
    Vst2::ERect* rect = nullptr;
    error = "the plug-in did not open its editor";
    bool saved = false;
    if (host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect) == 1 && host.Dispatch(Vst2::effEditOpen, 0, 0, hostWindow) == 1) {
        whileOpen();
        IdleEditor(driver, host);
        const Platform::HWND editor = Platform::GetWindow(hostWindow, Platform::GW_CHILD);
        error = "the editor made no window";
        if (editor != nullptr) {
            const Platform::EFileWriting written = Platform::WriteNamedFile(
                path, ".zorvik-editor-picture-", [&](const char* file) { return driver.SaveWindowAsPng(editor, file); });
            saved = written == Platform::EFileWriting::kWritten;
            error = Platform::DescribeFileWriting(written);
        }
        host.Dispatch(Vst2::effEditClose);
    }
    Platform::DestroyWindow(hostWindow);
    return saved;
}

// Resumes the instance at the input's rate with the state, when there is one, and the
// assignments made; else (not resumed) the tool's status: 1 when the plug-in did not take the
// state, 2 when an assignment names no parameter.
int Resume(ZorvikTest::CVstTestHost& host, int rate, ZorvikEditorPicture::CStateFile& state,
           const std::vector<const char*>& assignments)
{
    host.Dispatch(Vst2::effOpen);
    if (state.HasState() && !state.GiveTo(host))
        return 1;
    host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
    host.Dispatch(Vst2::effSetBlockSize, 0, ZorvikRender::kRenderBlock);
    if (!ZorvikRender::SetNamedParameters(host, assignments))
        return 2;
    host.Dispatch(Vst2::effMainsChanged, 0, 1);
    return 0;
}

// Tells what the plug-in appended to its log during the run; the status of a drawing that was
// saved.
int TellPluginLog(const ZorvikRender::CPluginLogWatch& log, const ZorvikRender::CInstanceReport& instance,
                  const char* output)
{
    const ZorvikRender::CToldFailures failed = ZorvikRender::TellPluginLog(log.ReadNewRecords(), instance);
    if (failed.editor)
        std::fprintf(stderr, "The skin failed to load: %s shows the editor's panel that says so\n", output);
    else if (failed.script)
        std::fprintf(stderr, "Wrote the editor to %s, of a plug-in whose DSP script failed\n", output);
    else if (failed.hungShutdown)
        std::fprintf(stderr, "Wrote the editor to %s, of a plug-in whose native DSP module's shutdown() did not "
                             "return\n", output);
    else if (failed.module)
        std::fprintf(stderr, "Wrote the editor to %s, of a plug-in whose skin script failed while it ran\n", output);
    else if (failed.unprocessed)
        std::fprintf(stderr, "Wrote the editor to %s, after a render that passed blocks through unprocessed\n", output);
    return failed.editor || failed.script || failed.module || failed.unprocessed || failed.hungShutdown ? 2 : 0;
}

// Closes the product's instance and waits until its log holds all it told: its script ends on
// its own thread (its shutdown may still tell), and the log's thread writes after it.
void CloseWhenWritten(ZorvikTest::CVstTestHost& host)
{
    host.Unload();
    Zorvik::System::CEndingThreads::DestroyAll();
    Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
}

// The input through the instance, as zorvik-render renders it, with the transport stated.
void RenderWith(ZorvikTest::CVstTestHost& host, const std::vector<std::vector<float>>& input, int rate,
                const ZorvikRender::CRenderTransport& transport)
{
    ZorvikRender::Render(host, input, [&](std::size_t frame) { transport.MoveTo(host, rate, frame); });
}

bool HasEditor(ZorvikTest::CVstTestHost& host, const char* what)
{
    if ((host.GetEffect()->flags & Vst2::effFlagsHasEditor) != 0)
        return true;
    std::fprintf(stderr, "%s has no editor\n", what);
    host.Unload();
    return false;
}

int DrawProduct(const std::vector<std::vector<float>>& input, int rate, const char* output,
                ZorvikEditorPicture::CStateFile& state, const std::vector<const char*>& assignments,
                const ZorvikRender::CRenderTransport& transport)
{
    // The virtual screen and clock; the folders stay the user's.
    Platform::Headless::CHeadlessDriver driver(Platform::Headless::CHeadlessDriver::EClock::Virtual,
                                               Platform::Headless::CHeadlessDriver::EFolders::User);
    ZorvikRender::CPluginLogWatch log(Platform::GetDocumentsFolder());
    ZorvikTest::CVstTestHost host;
    host.processLevel = Vst2::kVstProcessLevelOffline;
    transport.OfferTo(host);
    if (!host.InstantiateWith(&ZorvikExt::VSTPlugin::CreateModuleEffect)) {
        std::fprintf(stderr, "the product made no plug-in\n");
        return 1;
    }
    log.MarkNewFolders();
    if (!HasEditor(host, "the product"))
        return 1;
    if (const int status = Resume(host, rate, state, assignments); status != 0) {
        // A script that failed to load describes no parameter: its log says why.
        const ZorvikRender::CInstanceReport instance = ZorvikRender::AskInstance(host);
        CloseWhenWritten(host);
        ZorvikRender::TellPluginLog(log.ReadNewRecords(), instance);
        return status;
    }
    std::string error;
    const bool saved = SaveHeadlessPicture(driver, host, [&] { RenderWith(host, input, rate, transport); }, output, error);
    const ZorvikRender::CInstanceReport instance = ZorvikRender::AskInstance(host);
    // The boxes were closed at once on the headless back-end.
    host.Dispatch(Vst2::effMainsChanged, 0, 0);
    CloseWhenWritten(host);
    if (!saved) {
        ZorvikRender::TellPluginLog(log.ReadNewRecords(), instance);
        std::fprintf(stderr, "cannot draw the editor into %s: %s\n", output, error.c_str());
        return 1;
    }
    return TellPluginLog(log, instance, output);
}

int DrawModule(const char* module, const std::vector<std::vector<float>>& input, int rate, const char* output,
               ZorvikEditorPicture::CStateFile& state, const std::vector<const char*>& assignments,
               const ZorvikRender::CRenderTransport& transport)
{
    ZorvikEditorPicture::CX11EditorPicture picture;
    if (!picture.HasDisplay()) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "cannot open the X display \"%s\": a module's editor is drawn on a display (without a "
                             "desktop, run this under xvfb-run -a)\n", display != nullptr ? display : "");
        return 1;
    }
    // The module's platform layer finds the same folders: everything it appends is this run's.
    ZorvikRender::CPluginLogWatch log(Platform::GetDocumentsFolder());
    ZorvikTest::CVstTestHost host;
    host.processLevel = Vst2::kVstProcessLevelOffline;
    transport.OfferTo(host);
    if (!ZorvikRender::LoadModule(host, module))
        return 1;
    if (!host.Instantiate()) {
        std::fprintf(stderr, "%s made no plug-in\n", module);
        return 1;
    }
    log.MarkNewFolders();
    if (!HasEditor(host, module))
        return 1;
    if (const int status = Resume(host, rate, state, assignments); status != 0) {
        const ZorvikRender::CInstanceReport instance = ZorvikRender::AskInstance(host);
        ZorvikRender::UnloadWhenWritten(host, log);
        ZorvikRender::TellPluginLog(log.ReadNewRecords(), instance);
        return status;
    }
    std::string error;
    const bool saved = picture.Save(host, [&] { RenderWith(host, input, rate, transport); }, output, error);
    const ZorvikRender::CInstanceReport instance = ZorvikRender::AskInstance(host);
    host.Dispatch(Vst2::effMainsChanged, 0, 0);
    ZorvikRender::UnloadWhenWritten(host, log);
    if (!saved) {
        ZorvikRender::TellPluginLog(log.ReadNewRecords(), instance);
        std::fprintf(stderr, "cannot draw the editor of %s into %s: %s\n", module, output, error.c_str());
        return 1;
    }
    return TellPluginLog(log, instance, output);
}

// A module is named by ".so" at its end (also when it does not exist) or is a shared library,
// an ELF file, whatever its name; an audio file is neither.
bool NamesModule(std::string_view argument)
{
    if (argument.size() > 3 && argument.substr(argument.size() - 3) == ".so")
        return true;
    char magic[4] = {};
    std::ifstream file{std::string(argument), std::ios::binary};
    return file.read(magic, sizeof magic) && std::string_view(magic, sizeof magic) == "\x7f" "ELF";
}

const char kUsage[] =
    "usage: %s [--state FILE] [--tempo BPM [--time-signature N/D]] [MODULE.so] INPUT OUTPUT.png\n"
    "       [PARAMETER=VALUE]...\n"
    "  without MODULE: the product built into this program, drawn without a display\n"
    "  with MODULE: that module's editor, shown on the X display (DISPLAY) and read back\n"
    "  --state: the instance first takes the state in FILE, as a host restores a session\n"
    "  --tempo: INPUT is rendered with a transport playing from the first bar at BPM beats per\n"
    "  minute (above 0, at most 999), in 4/4 or the --time-signature N/D, as zorvik-render gives\n"
    "  it; without it, no transport\n"
    "  The plug-in runs in your own folders, as in a host: it reads your settings and presets, and\n"
    "  appends to its log, <Documents>/<package manufacturer>/<package name>/Logs/plugin.log; the\n"
    "  skin's loading report and the script's messages it appended during the run are told here.\n"
    "  Exits with 1 when a file, the display, the module or its editor fails, with 2 when the skin,\n"
    "  the DSP script or a skin script failed, a native DSP module's shutdown() did not return, or a\n"
    "  NAME names no parameter; with 2, before anything is loaded, for an argument that is no\n"
    "  NAME=VALUE with VALUE from 0 to 1, or an option or its value that is wrong. INPUT holding\n"
    "  less audio than its header declares fails as a file that cannot be read. Called without INPUT\n"
    "  and OUTPUT.png, it prints this on standard error and exits with 2.\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::printf(kUsage, argv[0]);
        return 0;
    }
    ZorvikRender::CRenderTransport transport;
    const char* statePath = nullptr;
    const std::vector<ZorvikRender::CToolOption> own = {
        {"--state", "FILE", [&statePath](const char* value) {
             statePath = value;
             return true;
         }}};
    int afterOptions = 1;
    if (!transport.ReadOptions(argc, argv, afterOptions, "MODULE or INPUT", own))
        return 2;
    const char* module = argc > afterOptions && NamesModule(argv[afterOptions]) ? argv[afterOptions] : nullptr;
    const int first = module != nullptr ? afterOptions + 1 : afterOptions;
    if (argc < first + 2) {
        std::fprintf(stderr, kUsage, argv[0]);
        return 2;
    }
    const std::vector<const char*> assignments(argv + first + 2, argv + argc);
    if (!ZorvikRender::CheckAssignments(assignments))
        return 2;
    ZorvikEditorPicture::CStateFile state;
    if (statePath != nullptr && !state.Read(statePath))
        return 1;
    const char* output = argv[first + 1];
    // A name that cannot be written is refused before the drawing it would lose.
    if (const Platform::EFileWriting writable = Platform::ProbeNamedFile(output);
        writable != Platform::EFileWriting::kWritten) {
        std::fprintf(stderr, "cannot write %s: %s\n", output, Platform::DescribeFileWriting(writable));
        return 1;
    }
    const char* inputPath = argv[first];
    std::vector<std::vector<float>> input;
    int rate = 0;
    if (!ZorvikRender::ReadChannels(inputPath, input, rate))
        return 1;
    const int status = module != nullptr ? DrawModule(module, input, rate, output, state, assignments, transport)
                                         : DrawProduct(input, rate, output, state, assignments, transport);
    if (status == 0)
        std::printf("Wrote the editor to %s\n", output);
    return status;
}
