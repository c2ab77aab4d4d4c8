#include "Zorvik/SkinEngine/UI/CGUISkinAboutDialog.h"

#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/GUI/CWin32ThreadInvokerBase.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/System/TAsyncCommand.h"

#include <string>

namespace Zorvik::AppEngine {

namespace {

const char* TextOf(const char* text) { return text != nullptr ? text : ""; }

} // namespace

CGUISkinAboutDialog::CGUISkinAboutDialog(const char* skinPath, double zoom)
    : CWidgetEventsTarget(*CWindow::GetWidgetEventsTarget()), m_skinPath(skinPath), m_zoom(zoom)
{
    m_skin.GetSizeChangedEvent().AddListener(&m_resizeCommand);
}

CGUISkinAboutDialog::~CGUISkinAboutDialog()
{
    // A window whose modal run was cancelled may still have closes queued: they would run as it
    // goes, on a skin already gone.
    if (auto* invoker = dynamic_cast<GUI::CWin32ThreadInvokerBase*>(GetThreadInvoker()))
        invoker->DiscardPendingCommands();
    m_skin.GetSizeChangedEvent().RemoveListener(&m_resizeCommand);
    if (m_skin.IsCreated())
        m_skin.DestroySystemObject();
}

void CGUISkinAboutDialog::SetProductInfo(const DataModel::Objects::IConstProductInfo& product)
{
    m_product.Assign(product);
}

bool CGUISkinAboutDialog::OnCreate(const GUI::IWindowCreateEvent& event)
{
    SetCloseOnEscape(true);
    CWidgetEventsTarget::OnCreate(event);
    m_closing = false;
    SetTitle((std::string("About ") + TextOf(m_product.GetName())).c_str());
    GUI::IWidget* content = GetContent();
    if (content == nullptr)
        return false;
    m_skin.Unload();
    m_skin.SetDefine("SOFTWARE_NAME", TextOf(m_product.GetName()));
    m_skin.SetDefine("SOFTWARE_VERSION", TextOf(m_product.GetVersion()));
    m_skin.SetDefine("SOFTWARE_COPYRIGHT", TextOf(m_product.GetCopyright()));
    m_skin.SetDefine("SOFTWARE_COMMENT", TextOf(m_product.GetComment()));
    auto* close = new DataModel::Objects::CAction(
        new System::TAsyncCommand<CGUISkinAboutDialog>(this, &CGUISkinAboutDialog::CloseWindow, GetThreadInvoker()), 1);
    m_skin.GetSkinUI().GetModel().AddAction("CloseWindow", close, nullptr, true);
    if (!m_skin.LoadSkin(m_skinPath.GetString(), m_zoom) || !m_skin.CreateInWidget(*content))
        return false;
    // The skin took its size before the window was there to follow it.
    FitContentToSkin();
    return true;
}

void CGUISkinAboutDialog::FitContentToSkin()
{
    if (GUI::IWidget* content = GetContent())
        content->SetSize(m_skin.GetSize());
}

void CGUISkinAboutDialog::CloseWindow()
{
    // A second click's close may be run by the window's own destruction.
    if (m_closing || !IsCreated())
        return;
    m_closing = true;
    DestroySystemObject();
}

} // namespace Zorvik::AppEngine
