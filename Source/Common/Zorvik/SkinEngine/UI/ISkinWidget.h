#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::DataModel::Objects {
class IConstAction;
}

namespace Zorvik::GUI {
class ICreatableWidget;
class IResourcesManager;
class ILightWidget;
} // namespace Zorvik::GUI

namespace Zorvik::Graphics {
class I2DGraphics;
}

namespace Zorvik::AppEngine {

class ISkinUI;

// The widget that hosts a skin (a skin window or a sub-skin), as the skin's element handlers
// describe it: skin information, report options, refresh priority, background, opacity and
// the action of a right click on the background.
class ISkinWidget {
public:
    // The native window of a skin window; null for a sub-skin.
    virtual GUI::ICreatableWidget* GetCreatableWidget() = 0;
    virtual GUI::ILightWidget* GetLightWidget() = 0;
    // The skin's images, masks and cursor files are loaded through it.
    virtual GUI::IResourcesManager& GetResourcesManager() = 0;
    virtual void SetAuthor(const char* author) = 0;
    virtual void SetComment(const char* comment) = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetLanguageVersion(const char* version) = 0;
    virtual void SetEngineVersion(const char* version) = 0;
    // Whether the loading report shows information messages, and warnings.
    virtual void SetShowInfo(bool show) = 0;
    virtual void SetShowWarnings(bool show) = 0;
    virtual const ISkinUI& GetSkinUI() const = 0;
    virtual ISkinUI& GetSkinUI() = 0;
    // 0 normal, 1 and 2 raised (the model's timer runs on a thread of its own).
    virtual void SetRefreshPriority(int priority) = 0;
    virtual bool IsLoaded() const = 0;
    virtual Core::IEventProvider* GetLoadedChangedEvent() = 0;
    // Takes the background over and deletes the previous one; the host keeps its size.
    virtual void SetBackground(Graphics::I2DGraphics* background) = 0;
    virtual void SetOpacity(double opacity) = 0;
    // A float, as the toolkit's objects answer it: a skin window is one of them, and one
    // answer serves both interfaces.
    virtual float GetOpacity() const = 0;
    // The action runs on a right click (or a Control and left click) on the background;
    // owned makes the host destroy it. Null lets the owner's default command run.
    virtual void SetRightClickAction(DataModel::Objects::IConstAction* action, bool owned) = 0;
    virtual void SetRightClickAction(DataModel::Objects::IConstAction* action) = 0;
    // The skin's command when set, else the owner's default one.
    virtual Core::ICommand* GetRightClickCommand() const = 0;
    virtual ~ISkinWidget() = default;
};

} // namespace Zorvik::AppEngine
