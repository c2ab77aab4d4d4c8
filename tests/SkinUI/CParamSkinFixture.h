#pragma once

#include "SkinUI/CSkinBuildFixture.h"

#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"

#include "NotificationCounter.h"
#include "TempFolder.h"

#include "Platform/Win32/WindowConstants.h"

#include <string>
#include <utility>

// A skin build over the parameter "p" (real, 0 to 1, default 0.25, at 0) whose gestures and the
// skin's are counted; pictures go into a folder of the test.
class CParamSkinFixture : public CSkinBuildFixture {
protected:
    CParamSkinFixture()
    {
        param = new Zorvik::DataModel::Objects::CCaptureParam;
        param->GetWritableInfo().SetType(2);
        param->GetWritableInfo().SetMax(1.0);
        param->GetWritableInfo().SetDefaultValue(0.25);
        param->SetValue(0.0);
        host.GetSkinData().GetModel().AddCaptureParam("p", param, nullptr, true);
        param->GetBeginCaptureEvent()->AddListener(&paramBegins);
        param->GetEndCaptureEvent()->AddListener(&paramEnds);
        host.GetSkinData().GetBeginCaptureEvent()->AddListener(&skinBegins);
        host.GetSkinData().GetEndCaptureEvent()->AddListener(&skinEnds);
    }
    ~CParamSkinFixture() override
    {
        host.GetSkinData().GetBeginCaptureEvent()->RemoveListener(&skinBegins);
        host.GetSkinData().GetEndCaptureEvent()->RemoveListener(&skinEnds);
        host.Unload();
    }

    // The skin refers to the name, so that the element publishes it.
    void UseName(const char* name) { host.GetSkinData().GetModel().GetUsedNames()->AddName(name); }
    const Zorvik::DataModel::Objects::IConstCaptureParam* Published(const char* name)
    {
        return std::as_const(host.GetSkinData().GetModel()).GetObjects()->GetConstParam(name, false);
    }
    Zorvik::DataModel::Objects::ICaptureParam* Writable(const char* name)
    {
        return host.GetSkinData().GetModel().GetObjects()->GetParam(name, false);
    }

    // A left press at one point, a move to another and the release, with a key held around it
    // (0 for none).
    void Drag(int x, int y, int toX, int toY, int key = 0)
    {
        driver.AdvanceClock(1000);
        if (key != 0)
            driver.PressKey(key);
        driver.MoveMouse(x, y);
        driver.PumpUntilIdle();
        driver.PressButton(Platform::Headless::CHeadlessDriver::kLeft);
        driver.PumpUntilIdle();
        driver.MoveMouse(toX, toY);
        driver.PumpUntilIdle();
        driver.ReleaseButton(Platform::Headless::CHeadlessDriver::kLeft);
        if (key != 0)
            driver.ReleaseKey(key);
        driver.PumpUntilIdle();
    }
    void Click(int x, int y, int key = 0) { Drag(x, y, x, y, key); }
    void Show(double value)
    {
        param->SetValue(value);
        driver.PumpUntilIdle();
    }

    Zorvik::Tests::TempFolder folder;
    Zorvik::DataModel::Objects::CCaptureParam* param = nullptr;
    CNotificationCounter paramBegins, paramEnds, skinBegins, skinEnds;
};
