#pragma once

#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "GUI/TestWidget.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"
#include "Zorvik/SkinEngine/UI/CInternalSkinLightWidget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// A skin window in a window of 400 x 300 whose parser knows the root and the user-interface
// elements: a skin text is built into it and drawn headless. The root's start builds the root
// on the handler; its end finishes the build as the factory does once the model is built.
class CSkinBuildFixture : public ::testing::Test {
protected:
    CSkinBuildFixture()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       400, 300, nullptr, nullptr, nullptr, &window);
        host.CreateInWindow(top);
        // The handler registered its elements; the root is built here as the factory builds it.
        parser.RegisterStartElementCommand("SKIN", new CRootStart(handler));
        parser.RegisterEndElementCommand("SKIN", new CRootEnd(handler));
    }
    ~CSkinBuildFixture() override
    {
        host.DestroySystemObject();
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    bool Build(const std::string& skin, double scale = 1.0)
    {
        host.GetSkinData().SetScale(scale);
        const bool built = parser.ParseText(skin.c_str());
        // As the factory does after each load: what the handler held of the skin is forgotten.
        handler.SetHandlerState(Zorvik::AppEngine::CSkinUIElementsHandler::CHandlerState());
        handler.ClearStacks();
        driver.PumpUntilIdle();
        return built;
    }

    // The colour shown at a point of the skin host, 0xRRGGBB.
    std::uint32_t Pixel(int x, int y) const { return driver.GetWindowPixel(host.GetSystemObject(), x, y) & 0xFFFFFF; }

    bool Logged(int severity, const std::string& text) const
    {
        for (int index = 0; index < log.GetMessageCount(); ++index) {
            const auto* message = log.GetMessageAt(index);
            if (message->severity == severity && text == message->text.GetString())
                return true;
        }
        return false;
    }

    Platform::Headless::CHeadlessDriver driver;
    CTestWidget window;
    Platform::HWND top = nullptr;
    Zorvik::AppEngine::CGUISkinWidget host;
    Zorvik::CoreUtilities::CMemMessageLog& log = host.GetLoadLog();
    Zorvik::AppEngine::CSkinParser parser{&log};
    Zorvik::AppEngine::CSkinUIElementsHandler handler{log, parser, host.GetSkinData(), &host};

    // The background the root draws.
    Zorvik::Graphics::I2DGraphics* Background()
    {
        auto* root = dynamic_cast<Zorvik::AppEngine::CInternalSkinLightWidget*>(host.GetLightWidget());
        return root != nullptr ? root->GetGraphicsWrapper().GetGraphics() : nullptr;
    }

private:
    struct CRootStart : Zorvik::AppEngine::CSkinParser::IStartElementCommand {
        explicit CRootStart(Zorvik::AppEngine::CSkinUIElementsHandler& handler) : handler(handler) {}
        bool Execute(const Zorvik::Containers::IConstNamedAttributes& attributes) override
        {
            handler.BeginElement();
            const bool begun = handler.BeginSkin(attributes, false);
            return handler.BuildSkinRoot(attributes) && begun;
        }
        Zorvik::AppEngine::CSkinUIElementsHandler& handler;
    };
    struct CRootEnd : Zorvik::AppEngine::CSkinParser::IEndElementCommand {
        explicit CRootEnd(Zorvik::AppEngine::CSkinUIElementsHandler& handler) : handler(handler) {}
        bool Execute() override
        {
            handler.CloseContainer();
            handler.CloseCell();
            const bool built = handler.FinishBuild();
            handler.EndElement();
            return built;
        }
        Zorvik::AppEngine::CSkinUIElementsHandler& handler;
    };
};
