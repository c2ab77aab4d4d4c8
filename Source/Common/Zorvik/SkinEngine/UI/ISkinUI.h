#pragma once

#include "Zorvik/Core/ICapture.h"
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/IDisconnect.h"

namespace Zorvik::GUI {
class ILightWidget;
class ISystemObjectDestroy;
class IWidget;
} // namespace Zorvik::GUI

namespace Zorvik::Layout {
class ILayoutCell;
class ITableLayoutRow;
} // namespace Zorvik::Layout

namespace Zorvik::System {
class IThreadInvoker;
}

namespace Zorvik::AppEngine {

class ISkinModel;
class ISkinWidgetOpenList;

// The run-time services of one loaded skin that its element handlers use: safekeeping of
// what they create, the skin's gestures as one capture, its open list and loaded state. As a
// capture the skin reports one gesture from the first begin of any of its controls (or child
// skins) to the last end.
class ISkinUI : public virtual Core::ICapture, public virtual Core::IDisconnect {
public:
    // Adds a private font file for the skin, once however often the skin asks, and removes it
    // when the skin is cleared; another skin's instance of the file is left alone. False when
    // the file holds no font.
    virtual bool AddFontFile(const char* path) = 0;
    // Owned: windows of WINDOW elements, tooltip windows.
    virtual void AddNativeObject(GUI::ISystemObjectDestroy* object) = 0;
    // Owned: native widgets without a parent in the widget tree.
    virtual void AddNativeWidget(GUI::IWidget* widget) = 0;
    // Owned: light widgets outside the skin's tree (sub-skins' own widgets).
    virtual void AddLightWidget(GUI::ILightWidget* widget) = 0;
    // Owned: layout groups opened at the root of the skin.
    virtual void AddRootLayoutCell(Layout::ILayoutCell* cell) = 0;
    // Rows added to a table at the root; removed from their table when the skin is cleared.
    virtual void AddRootTableRow(Layout::ITableLayoutRow* row) = 0;
    // Owned: commands that undo a connection made when the skin was linked.
    virtual void AddDisconnectCommand(Core::ICommand* command) = 0;
    // Not owned: the capture's gestures count as the skin's.
    virtual void AddCapture(Core::IConstCapture* capture) = 0;
    virtual void RemoveCapture(Core::IConstCapture* capture) = 0;
    virtual ISkinWidgetOpenList& GetOpenList() = 0;
    // Once the widgets are built: attaches the open list to the enclosing one (which runs it
    // when active), or runs it at once without one.
    virtual void Open(ISkinWidgetOpenList* enclosingList) = 0;
    // Not owned: child skins' close routines.
    virtual void AddCloseCommand(Core::ICommand* command) = 0;
    virtual void RemoveCloseCommand(Core::ICommand* command) = 0;
    virtual int GetRefreshPriority() const = 0;
    virtual void SetRefreshPriority(int priority) = 0;
    // The zoom at which the skin is built.
    virtual double GetScale() const = 0;
    virtual const ISkinModel& GetModel() const = 0;
    virtual ISkinModel& GetModel() = 0;
    virtual System::IThreadInvoker* GetAsyncInvoker() = 0;
    // The own loaded flag, and a parent skin's loaded state with it.
    virtual bool IsLoaded() const = 0;
    virtual Core::IEventProvider* GetLoadedChangedEvent() = 0;
};

} // namespace Zorvik::AppEngine
