// Whole skin texts through the skin builder (both passes) on the headless back-end, into a
// test skin host with the product's script engines, then drawn once (canvases run their render
// scripts). The input's parts (WriteInputParts) are files beside it, damaged as the input is:
// skins it includes, script sources it loads. A skin that does not load reports why and ends with the fatal error; clearing the
// skin afterwards leaves no object in its model, whatever the text built before failing.
#include "FuzzSupport.h"

#include "Zorvik/AppEngineAngelScript/CASAppScriptEngineFactory.h"
#include "Zorvik/AppEngineAngelScript/OpenGL/RegisterOpenGL.h"
#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CSkinUIFactory.h"
#include "Zorvik/SkinEngine/UI/OpenGL/SkinUIOpenGL.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "SkinUI/CTestSkinWidget.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

using namespace Zorvik;
using ZorvikFuzz::Shown;

namespace {

std::string Messages(const CoreUtilities::CMemMessageLog& log)
{
    std::string text;
    for (int i = 0; const auto* message = log.GetMessageAt(i); ++i)
        text += std::to_string(message->severity) + ":" + message->text.GetString() + "\n";
    return text;
}

int CountObjects(AppEngine::ISkinModel& model)
{
    const AppEngine::IAppObjectsDictionary* objects = model.GetObjects();
    if (objects == nullptr)
        return 0;
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(objects->BuildNamesIterator());
    int count = 0;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext())
        ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Platform::Headless::CHeadlessDriver driver;
    // The 3-D views and their scripts' GL binding, as the product has them.
    [[maybe_unused]] static const bool openGL =
        (AppEngine::RegisterSkinUIOpenGL(), AppEngineAngelScript::RegisterSkinScriptingOpenGL(), true);
    // Scripts as the product runs them, stopped sooner: an endless one costs a tenth of a second.
    [[maybe_unused]] static const bool scripts = (AppEngineAngelScript::RegisterSkinScripting(),
                                 AppEngineAngelScript::CASAppScriptEngineFactory::SetScriptTimeLimit(
                                     std::chrono::milliseconds(100)),
                                 true);
    static const std::string folder = ZorvikFuzz::Folder().GetPath().string();
    const std::string text =
        ZorvikFuzz::WriteInputParts(std::string(reinterpret_cast<const char*>(data), size)).c_str();
    // A sub-skin naming "input.xml" embeds the input itself.
    ZorvikFuzz::WriteInput("input.xml", data, size);

    CoreUtilities::CMemMessageLog log;
    AppEngine::CSkinParser parser(&log);
    parser.SetRootFilePath(folder.c_str());
    // Every input ends within a second here.
    parser.SetMaxElementStarts(5000);
    CTestSkinWidget host;
    // Failed lookups are reported to the load's log, as a skin window has them.
    host.skinData.GetModel().GetObjects()->SetMessageLog(&log);
    {
        AppEngine::CSkinUIFactory factory(log, parser, host.skinData, &host);
        if (!factory.LoadFromString(text.c_str(), nullptr)) {
            const int count = log.GetMessageCount();
            const auto* last = count > 0 ? log.GetMessageAt(count - 1) : nullptr;
            FUZZ_CHECK(last != nullptr && last->severity == Core::kMessageError &&
                           std::string(last->text.GetString()) == "Fatal error: skin loading failed",
                       "a failed load of " + Shown(text) + " ends with the fatal error:\n" + Messages(log));
        }
        Graphics::CDIBBitmap target(Core::C2DSize(160, 120), 32);
        const std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateDrawSurface());
        if (surface != nullptr)
            host.root.GetRecursiveGraphics()->Draw(*surface);
        factory.Reset();
    }
    host.skinData.Clear();
    FUZZ_CHECK(CountObjects(host.skinData.GetModel()) == 0,
               "clearing the skin of " + Shown(text) + " empties its model:\n" + Messages(log));
    return 0;
}
