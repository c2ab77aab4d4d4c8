#pragma once

#include "Zorvik/AngelScriptEngine/OptionalScriptAPIs.h"
#include "Zorvik/AppEngineAngelScript/RegisterGraphics.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/SkinEngine/UI/CurrentDrawSurface.h"

#include "Graphics/PixelReading.h"
#include "ScriptEngineFixture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZorvikTests {

using namespace Zorvik;
using Graphics::Tests::ContextOf;
using Graphics::Tests::DrawOn;
using Graphics::Tests::ReadPixelWord;

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

// A skin script engine that has the drawing binding to give, and a 100 x 100 canvas whose
// renders the tests run: its surface is the current one while a command runs.
class CGraphicsScriptFixture : public CScriptEngineFixture {
protected:
    void SetUp() override
    {
        AngelScriptEngine::SetOptionalScriptBinding("Zv::Graphics", &AppEngineAngelScript::RegisterGraphics);
        CScriptEngineFixture::SetUp();
        AddParam("result");
    }
    void TearDown() override
    {
        CScriptEngineFixture::TearDown();
        AngelScriptEngine::SetOptionalScriptBinding("Zv::Graphics", previous);
    }

    // Asks for the binding as a canvas does, then compiles the globals and the commands.
    bool Compile(const char* globals = "")
    {
        BuildView();
        const bool loaded = *globals == '\0' || engine.LoadScriptText("globals", globals, &log, SourceAt("skin.xml"));
        return engine.EnableExtension("Zv::Graphics") && loaded && engine.CompileScripts(&log);
    }

    void Render(Core::ICommand* command)
    {
        const std::unique_ptr<Graphics::IDrawSurface> surface = DrawOn(canvas);
        AppEngine::CCurrentDrawSurfaceScope render(surface.get());
        command->Execute();
    }

    // The script's render, drawing on the canvas's current context "c".
    Core::ICommand* AddRender(const std::string& body)
    {
        return AddCommand(("Zv::Graphics::Context@ c = Zv::Graphics::GetCurrentContext();" + body).c_str());
    }

    std::uint32_t Pixel(int x, int y) const { return ReadPixelWord(canvas, x, y); }

    AngelScriptEngine::TScriptBindingRegistration previous = AngelScriptEngine::GetOptionalScriptBinding("Zv::Graphics");
    Graphics::CDIBBitmap canvas{Core::C2DSize(100, 100), 32};
};

} // namespace ZorvikTests
