#include "Zorvik/SkinEngine/UI/CGUISubSkinLightWidget.h"

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/SkinEngine/CModelState.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CSkinUIFactory.h"
#include "Zorvik/System/IThreadInvoker.h"
#include "Zorvik/System/PathFunctions.h"

#include <algorithm>
#include <cstring>

namespace Zorvik::AppEngine {

// A reload posted to an invoker, which owns it. It forgets the widget when the widget forgets
// it (the widget went, or cleared its requests); when it goes unrun it leaves the widget's list.
class CGUISubSkinLightWidget::CReloadRequest : public Core::ICommand {
public:
    CReloadRequest(CGUISubSkinLightWidget& widget, const CModelState* state)
        : m_widget(&widget), m_state(state != nullptr ? std::make_unique<CModelState>(*state) : nullptr)
    {
    }
    ~CReloadRequest() override
    {
        if (m_widget != nullptr)
            m_widget->ForgetRequest(*this);
    }

    bool Execute() override
    {
        if (m_widget != nullptr)
            m_widget->OnReloadRequest(*this);
        return true;
    }
    void Orphan() { m_widget = nullptr; }
    const CModelState* GetState() const { return m_state.get(); }

private:
    CGUISubSkinLightWidget* m_widget;
    std::unique_ptr<CModelState> m_state;
};

CGUISubSkinLightWidget::CGUISubSkinLightWidget(ISkinUI& parent, ISkinModel& enclosingModel,
                                               GUI::IResourcesManager& resources,
                                               const CSkinUIElementsHandler::CHandlerState& context,
                                               const Serialization::ISerialize& parserState)
    : m_parent(parent), m_enclosingModel(enclosingModel), m_resources(resources), m_context(context),
      m_skinData(enclosingModel.GetTimerProvider(), enclosingModel.GetThreadInvoker(), &parent,
                 enclosingModel.GetCustomPropertyInitFactory(), &m_log)
{
    m_skinData.SetScale(parent.GetScale());
    parserState.SerializeTo(m_parserState);
    char* file = nullptr;
    if (m_parserState.ReadString("currentFile", &file) && file != nullptr) {
        m_enclosingFile.Attach(file);
        System::NormalizePath(m_enclosingFile);
    }
    m_enclosingModel.GetEnableChangedEvent()->AddListener(&m_enableRelay);
    GetGraphicsWrapper().SetGraphics(new Graphics::C2DEmptyGraphics(true, true));
}

CGUISubSkinLightWidget::~CGUISubSkinLightWidget()
{
    if (m_listening)
        m_enclosingModel.GetEnableChangedEvent()->RemoveListener(&m_enableRelay);
    m_reloadEnabled = false;
    Unload();
    delete GetGraphicsWrapper().SetGraphics(nullptr);
    // The invokers own the requests still queued: they run, or go, without the widget.
    for (CReloadRequest* request : m_requests)
        request->Orphan();
}

void CGUISubSkinLightWidget::OnEnclosingEnableChanged()
{
    m_skinData.GetModel().Enable(m_enclosingModel.IsEnabled());
}

void CGUISubSkinLightWidget::SetRootPath(const char* path)
{
    m_rootPath = path;
    System::NormalizePath(m_rootPath);
}

void CGUISubSkinLightWidget::SetSource(const char* text, int kind, const CModelState* state)
{
    if (kind != kFile && kind != kText)
        return;
    Core::CCharString given(text);
    bool same = kind == m_kind;
    if (same && kind == kFile) {
        Core::CCharString current(m_sources[kFile]);
        System::NormalizePath(current);
        System::NormalizePath(given);
        same = std::strcmp(current.GetString(), given.GetString()) == 0;
    } else if (same) {
        same = std::strcmp(m_sources[kText].GetString(), given.GetString()) == 0;
    }
    if (same) {
        if (state != nullptr) {
            CModelState copy(*state);
            m_skinData.GetModel().RestoreState(copy);
        }
        return;
    }
    m_kind = kind;
    m_sources[kind] = text;
    if (!m_skinData.IsLoaded() && !m_skinData.GetModel().IsEnabled()) {
        Load(state);
    } else {
        System::IThreadInvoker* invoker = m_skinData.IsLoaded() ? m_skinData.GetAsyncInvoker() : nullptr;
        if (invoker == nullptr)
            invoker = m_enclosingModel.GetThreadInvoker();
        auto* request = new CReloadRequest(*this, state);
        m_requests.push_back(request);
        if (invoker == nullptr || !invoker->InvokeAsync(request, true)) {
            // Some invokers destroy what they refuse (it then left the list), others hand it back.
            if (std::find(m_requests.begin(), m_requests.end(), request) != m_requests.end())
                delete request;
            Load(state);
        }
    }
    (kind == kFile ? m_sourceChanged : m_textChanged).Notify();
}

void CGUISubSkinLightWidget::OnReloadRequest(CReloadRequest& request)
{
    if (m_reloadEnabled)
        Load(request.GetState());
}

void CGUISubSkinLightWidget::ForgetRequest(CReloadRequest& request)
{
    m_requests.erase(std::remove(m_requests.begin(), m_requests.end(), &request), m_requests.end());
}

void CGUISubSkinLightWidget::SaveState(CModelState& state)
{
    m_skinData.GetModel().StoreState(state, nullptr, false);
}

void CGUISubSkinLightWidget::StoreSource(const char* text, int kind)
{
    if (kind != kFile && kind != kText)
        return;
    m_kind = kind;
    m_sources[kind] = text;
}

bool CGUISubSkinLightWidget::LoadAfterBuild()
{
    LoadIfNeeded();
    return true;
}

bool CGUISubSkinLightWidget::LoadIfNeeded()
{
    return m_skinData.IsLoaded() || Load(nullptr);
}

void CGUISubSkinLightWidget::SetBackground(Graphics::I2DGraphics* background)
{
    GraphicsWrapper& wrapper = GetGraphicsWrapper();
    const Core::C2DSize size = wrapper.GetSize();
    delete wrapper.SetGraphics(background);
    wrapper.SetSize(size);
}

void CGUISubSkinLightWidget::SetRightClickAction(DataModel::Objects::IConstAction* action, bool owned)
{
    GetSkinMouseTarget().SetRightClickCommand(action, owned ? 1 : 0);
}

Core::ICommand* CGUISubSkinLightWidget::GetRightClickCommand() const
{
    const CSkinWidgetMouseTarget& target = const_cast<CGUISubSkinLightWidget*>(this)->GetSkinMouseTarget();
    return target.GetRightClickCommand() != nullptr ? target.GetRightClickCommand() : target.GetDefaultCommand();
}

void CGUISubSkinLightWidget::Disconnect()
{
    m_reloadEnabled = false;
    if (m_listening) {
        m_listening = false;
        m_enclosingModel.GetEnableChangedEvent()->RemoveListener(&m_enableRelay);
    }
    Unload();
}

} // namespace Zorvik::AppEngine
