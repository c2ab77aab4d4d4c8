#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/SkinEngine/CSkinModel.h"
#include "Zorvik/SkinEngine/UI/CWidgetOpenList.h"
#include "Zorvik/SkinEngine/UI/ISkinUI.h"

#include <vector>

namespace Zorvik::AppEngine {

// The run-time side of one loaded skin: its model, what its element handlers create and hand
// over, the count of gestures in progress, the loaded state, scale, refresh priority and open
// list. A
// sub-skin's data has the data of the skin around it as parent: it closes with it, follows its
// loaded state and uses its asynchronous invoker.
class CGUISkinData : public virtual ISkinUI {
public:
    // The timer provider, invoker, owner and log are the model's; none is owned.
    explicit CGUISkinData(System::ITimerProvider* timers = nullptr, System::IThreadInvoker* invoker = nullptr,
                          ISkinUI* parent = nullptr, DataModel::Objects::ICustomPropertyInitFactory* owner = nullptr,
                          Core::IMessageLog* log = nullptr);
    CGUISkinData(const CGUISkinData&) = delete;
    CGUISkinData& operator=(const CGUISkinData&) = delete;
    ~CGUISkinData() override;

    bool AddFontFile(const char* path) override;
    void AddNativeObject(GUI::ISystemObjectDestroy* object) override;
    void AddNativeWidget(GUI::IWidget* widget) override;
    void AddLightWidget(GUI::ILightWidget* widget) override;
    void AddRootLayoutCell(Layout::ILayoutCell* cell) override;
    void AddRootTableRow(Layout::ITableLayoutRow* row) override;
    void AddDisconnectCommand(Core::ICommand* command) override;
    void AddCapture(Core::IConstCapture* capture) override;
    void RemoveCapture(Core::IConstCapture* capture) override;
    ISkinWidgetOpenList& GetOpenList() override { return m_openList; }
    void Open(ISkinWidgetOpenList* enclosingList) override;
    void AddCloseCommand(Core::ICommand* command) override;
    void RemoveCloseCommand(Core::ICommand* command) override;
    int GetRefreshPriority() const override { return m_refreshPriority; }
    void SetRefreshPriority(int priority) override { m_refreshPriority = priority; }
    double GetScale() const override { return m_scale; }
    const ISkinModel& GetModel() const override { return m_model; }
    ISkinModel& GetModel() override { return m_model; }
    CSkinModel& GetSkinModel() { return m_model; }
    System::IThreadInvoker* GetAsyncInvoker() override { return m_asyncInvoker; }
    bool IsLoaded() const override;
    Core::IEventProvider* GetLoadedChangedEvent() override { return &m_loadedChanged; }

    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    bool IsCaptured() const override { return m_captureCount > 0; }
    void BeginCapture() override;
    // Ignored while no gesture is in progress.
    void EndCapture() override;

    // Leaves what the skin was linked to: captures, the enclosing open list, the model, the
    // loaded state, the root cells' and light widgets' parents, and runs (then deletes) the
    // disconnect commands.
    void Disconnect() override;

    virtual void SetAsyncInvoker(System::IThreadInvoker* invoker) { m_asyncInvoker = invoker; }
    void SetScale(double scale) { m_scale = scale; }
    void SetLoaded(bool loaded);
    // The window closes: native windows go, child skins close.
    void Close();
    // Unloads: closes, disconnects, empties the model, then deletes or gives back everything
    // registered.
    void Clear();

private:
    void OnParentLoadedChanged();

    CSkinModel m_model;
    int m_refreshPriority = 0;
    double m_scale = 1.0;
    Core::TCommand<CGUISkinData, void> m_parentRelay{this, &CGUISkinData::OnParentLoadedChanged};
    std::vector<GUI::ISystemObjectDestroy*> m_nativeObjects;
    std::vector<GUI::IWidget*> m_nativeWidgets;
    std::vector<GUI::ILightWidget*> m_lightWidgets;
    std::vector<Layout::ILayoutCell*> m_rootLayoutCells;
    std::vector<Layout::ITableLayoutRow*> m_rootTableRows;
    std::vector<Core::CCharString> m_fontFiles;
    std::vector<Core::IConstCapture*> m_captures;
    std::vector<Core::ICommand*> m_closeCommands;
    std::vector<Core::ICommand*> m_disconnectCommands;
    System::IThreadInvoker* m_asyncInvoker = nullptr;
    CWidgetOpenList m_openList;
    ISkinWidgetOpenList* m_parentOpenList = nullptr;
    int m_captureCount = 0;
    Core::CEventProvider m_beginCapture;
    Core::CEventProvider m_endCapture;
    Core::TCommand<CGUISkinData, void> m_captureBeginListener{this, &CGUISkinData::BeginCapture};
    Core::TCommand<CGUISkinData, void> m_captureEndListener{this, &CGUISkinData::EndCapture};
    Core::TCommand<CGUISkinData, void> m_closeCommand{this, &CGUISkinData::Close};
    ISkinUI* m_parent;
    bool m_loaded = false;
    Core::CEventProvider m_loadedChanged;
};

} // namespace Zorvik::AppEngine
