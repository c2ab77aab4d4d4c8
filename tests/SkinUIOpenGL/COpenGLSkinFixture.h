#pragma once

#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "GUI/TestWidget.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

// A skin file loaded into a skin window of a 400 x 300 host window, as an editor loads it (this
// program registers the skin's OpenGL elements before its first test).
class COpenGLSkinFixture : public ::testing::Test {
protected:
    COpenGLSkinFixture()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       400, 300, nullptr, nullptr, nullptr, &window);
        skin.SetReportLoadingMessages(false);
    }
    ~COpenGLSkinFixture() override
    {
        skin.DestroySystemObject();
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // The body goes inside the root element.
    bool Load(const std::string& body)
    {
        const std::string path = folder.WriteFile("skin.xml", "<SKIN>" + body + "</SKIN>");
        const bool loaded = skin.LoadSkin(path.c_str(), 1.0) && (skin.IsCreated() || skin.CreateInWindow(top));
        driver.PumpUntilIdle();
        return loaded;
    }

    Zorvik::AppEngine::ISkinModel& Model() { return skin.GetSkinData().GetModel(); }
    Zorvik::DataModel::Objects::ICaptureParam* Param(const char* name)
    {
        return Model().GetObjects()->GetParam(name, false);
    }

    // 0xRRGGBB of the skin window, its child windows included.
    std::uint32_t Pixel(int x, int y) const { return driver.GetWindowPixel(skin.GetSystemObject(), x, y) & 0xFFFFFF; }
    int CountPixels(int left, int top, int right, int bottom, const std::function<bool(std::uint32_t)>& match) const
    {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += match(Pixel(x, y)) ? 1 : 0;
        return count;
    }

    Platform::Headless::CHeadlessDriver driver;
    CTestWidget window;
    Platform::HWND top = nullptr;
    Zorvik::Tests::TempFolder folder;
    Zorvik::AppEngine::CGUISkinWidget skin;
};
