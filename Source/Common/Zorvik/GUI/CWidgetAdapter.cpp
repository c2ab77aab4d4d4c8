/*
 * Adopts an existing native window as a widget and registers itself for as long as it holds it.
 */
#include "Zorvik/GUI/CWidgetAdapter.h"

#include "Zorvik/GUI/CObjectAdapterRegistry.h"

namespace Zorvik::GUI {

CWidgetAdapter::CWidgetAdapter(Platform::HWND hwnd) : m_hiddenInvoker(hwnd)
{
    Attach(hwnd);
    CObjectAdapterRegistry::GetInstance().Add(this);
}

// The window is not the adapter's: it is given back, never destroyed with it.
CWidgetAdapter::~CWidgetAdapter()
{
    // After WM_NCDESTROY the window is already unbound. Otherwise it must be let go here, or the
    // base destructor would destroy it.
    if (GetSystemObject() != nullptr)
        Detach();
    CObjectAdapterRegistry::GetInstance().Remove(this);
}

void CWidgetAdapter::Detach()
{
    CWidgetBase::Detach();
    m_hiddenInvoker.SetParentWindow(nullptr);
    m_hiddenInvoker.DiscardPendingCommands();
}

void CWidgetAdapter::ProcessEvent(INativeEvent& event)
{
    ++m_nestingDepth;
    CWidgetBase::ProcessEvent(event);
    if (event.GetMessage() == Platform::WM_NCDESTROY)
        m_windowGone = true;
    // Messages nest: if WM_NCDESTROY comes at depth 2, deleting there would free the object under
    // the outer call, so the flag waits for depth 0. The adapter must therefore live on the heap.
    if (--m_nestingDepth == 0 && m_windowGone)
        delete this;
}

Graphics::I2DDrawer* CWidgetAdapter::GetDrawer()
{
    return &GetRecursiveDrawer();
}

} // namespace Zorvik::GUI
