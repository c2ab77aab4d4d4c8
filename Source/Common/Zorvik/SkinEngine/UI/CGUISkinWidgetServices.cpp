#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "Zorvik/GUI/CWin32ThreadInvokerBase.h"
#include "Zorvik/Serialization/IHistoryManager.h"
#include "Zorvik/SkinEngine/CSkinModelFactory.h"

#include <algorithm>
#include <cstring>

namespace Zorvik::AppEngine {

void CGUISkinWidget::AnnounceModelChange()
{
    if (!IsCreated())
        return;
    if (IsWindowThread())
        RaiseModelChanged();
    else
        GetThreadInvoker()->InvokeAsync(new Core::TCommand<CGUISkinWidget, void>(this, &CGUISkinWidget::RaiseModelChanged),
                                        true);
}

void CGUISkinWidget::MarkUndoStepPending()
{
    m_undoStepPending = true;
    // One posted record serves every change made before it runs; without a window the flag waits
    // for the next record.
    if (!IsCreated() || m_undoStepPosted.exchange(true))
        return;
    if (!GetThreadInvoker()->InvokeAsync(&m_recordUndoStepCommand, false))
        m_undoStepPosted = false;
}

void CGUISkinWidget::RecordPendingUndoStep()
{
    m_undoStepPosted = false;
    if (!m_undoStepPending.exchange(false))
        return;
    if (m_undoHistory == nullptr || m_undoHistory->IsRestoring())
        return;
    m_undoableChange.Notify();
    m_undoHistory->AddStep();
}

void CGUISkinWidget::DiscardPendingWork()
{
    if (auto* invoker = dynamic_cast<GUI::CWin32ThreadInvokerBase*>(GetThreadInvoker()); invoker != nullptr)
        invoker->DiscardPendingCommands();
    m_undoStepPosted = false;
}

void CGUISkinWidget::SetMenuAction(DataModel::Objects::IConstAction* action, bool owned)
{
    m_menuAction.Set(action, owned ? 1 : 0);
}

bool CGUISkinWidget::AddCustomActionFactory(const char* name, ICustomActionFactory* factory, bool owned)
{
    const bool taken = name == nullptr || *name == '\0' || factory == nullptr ||
                       std::any_of(m_actionFactories.begin(), m_actionFactories.end(),
                                   [name](const auto& entry) { return std::strcmp(entry->GetName(), name) == 0; });
    if (taken) {
        if (owned)
            delete factory;
        return false;
    }
    m_actionFactories.push_back(std::make_unique<CCustomActionFactoryEntry>(name, factory, owned));
    return true;
}

bool CGUISkinWidget::RemoveCustomActionFactory(const char* name)
{
    for (auto entry = m_actionFactories.begin(); entry != m_actionFactories.end(); ++entry) {
        if (name != nullptr && std::strcmp((*entry)->GetName(), name) == 0) {
            // The skin's model factory holds it too, unowned, from the last load.
            m_factory.GetHandler().GetModelFactory().RemoveCustomActionFactory(name);
            m_actionFactories.erase(entry);
            return true;
        }
    }
    return false;
}

bool CGUISkinWidget::AddCustomWidgetFactory(const char* name, ICustomWidgetFactory* factory, bool owned)
{
    return m_factory.GetHandler().AddCustomWidgetFactory(name, factory, owned);
}

} // namespace Zorvik::AppEngine
