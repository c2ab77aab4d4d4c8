/*
 * Lets skin code be built and run against one in-memory host instead of a real skin window. The
 * host is at once a creatable widget, through the adapter, and the skin widget that a build writes
 * to. Both sides meet in the light widget held by the private base: the adapter wraps it, while
 * background and mouse commands go straight to it. Skin data and a resource proxy live beside it
 * as members. The background graphics belong to the host from the moment they are set until they
 * are replaced or the host is destroyed.
 */
#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/THolder.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/CResourcesManager.h"
#include "Zorvik/GUI/CResourcesManagerProxy.h"
#include "Zorvik/SkinEngine/UI/CGUISkinData.h"
#include "Zorvik/SkinEngine/UI/CInternalSkinLightWidget.h"
#include "Zorvik/SkinEngine/UI/ISkinWidget.h"

// A skin host for tests: a light-widget adapter over the skin's root light widget, and the skin
// data, with the skin information and report options kept as given. The refresh priority is
// only stored; the opacity is the adapter's.
class CTestSkinWidget : private Zorvik::Core::THolder<Zorvik::AppEngine::CInternalSkinLightWidget>,
                        public Zorvik::GUI::CLightWidgetAdapter,
                        public Zorvik::AppEngine::ISkinWidget {
public:
    // The holder is the first base, so the widget already exists when its address goes to the
    // adapter. Listing the bases in another order would hand over an object not yet constructed.
    CTestSkinWidget() : CLightWidgetAdapter(&GetHeld(), false) {}

    Zorvik::GUI::ICreatableWidget* GetCreatableWidget() override { return this; }
    Zorvik::GUI::ILightWidget* GetLightWidget() override { return &root; }
    Zorvik::GUI::IResourcesManager& GetResourcesManager() override { return resources; }
    void SetAuthor(const char* text) override { author = text; }
    void SetComment(const char* text) override { comment = text; }
    void SetName(const char* text) override { name = text; }
    void SetLanguageVersion(const char* text) override { languageVersion = text; }
    void SetEngineVersion(const char* text) override { engineVersion = text; }
    void SetShowInfo(bool show) override { showInfo = show; }
    void SetShowWarnings(bool show) override { showWarnings = show; }
    const Zorvik::AppEngine::ISkinUI& GetSkinUI() const override { return skinData; }
    Zorvik::AppEngine::ISkinUI& GetSkinUI() override { return skinData; }
    void SetRefreshPriority(int priority) override { skinData.SetRefreshPriority(priority); }
    bool IsLoaded() const override { return skinData.IsLoaded(); }
    Zorvik::Core::IEventProvider* GetLoadedChangedEvent() override { return skinData.GetLoadedChangedEvent(); }

    // The host keeps its size across the swap and owns the new background.
    void SetBackground(Zorvik::Graphics::I2DGraphics* background) override
    {
        // Read before the swap, because the size is asked of the wrapper and has to be put back on
        // the new graphics.
        const Zorvik::Core::C2DSize size = root.GetGraphicsWrapper().GetSize();
        // SetGraphics hands back the graphics it replaces, and deleting that result here frees the
        // previous background.
        delete root.GetGraphicsWrapper().SetGraphics(background);
        root.GetGraphicsWrapper().SetSize(size);
    }

    using CLightWidgetAdapter::SetOpacity;
    // The skin interface passes a double and the adapter takes a float, so the value is narrowed
    // on the way.
    void SetOpacity(double value) override { CLightWidgetAdapter::SetOpacity(static_cast<float>(value)); }
    float GetOpacity() const override { return CLightWidgetAdapter::GetOpacity(); }

    void SetRightClickAction(Zorvik::DataModel::Objects::IConstAction* action, bool owned) override
    {
        root.GetSkinMouseTarget().SetRightClickCommand(action, owned ? 1 : 0);
    }
    void SetRightClickAction(Zorvik::DataModel::Objects::IConstAction* action) override
    {
        SetRightClickAction(action, false);
    }
    Zorvik::Core::ICommand* GetRightClickCommand() const override
    {
        Zorvik::AppEngine::CSkinWidgetMouseTarget& target = const_cast<CTestSkinWidget*>(this)->root.GetSkinMouseTarget();
        // The command set for the right click wins, and the target's default command answers only
        // when there is none.
        return target.GetRightClickCommand() != nullptr ? target.GetRightClickCommand() : target.GetDefaultCommand();
    }

    ~CTestSkinWidget() override
    {
        // Skin data goes first, while the root widget and its background still exist. The members
        // and the held widget are destroyed only after this body.
        skinData.Clear();
        delete root.GetGraphicsWrapper().SetGraphics(nullptr);
    }

    // A skin window's own cache in front of the process-wide one.
    Zorvik::GUI::CResourcesManagerProxy resources{Zorvik::GUI::GetResourcesManager()};
    // Refers into the base, which outlives every member, so it stays valid through the destructor
    // body.
    Zorvik::AppEngine::CInternalSkinLightWidget& root = GetHeld();
    Zorvik::AppEngine::CGUISkinData skinData;
    Zorvik::Core::CCharString author, comment, name, languageVersion, engineVersion;
    bool showInfo = false;
    bool showWarnings = true;
};
