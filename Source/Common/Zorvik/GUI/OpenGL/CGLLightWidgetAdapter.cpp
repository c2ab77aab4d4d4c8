/*
 * Hosts a tree of light widgets in an OpenGL widget, drawing it through cairo and leading mouse
 * and keyboard input into it. Size and enabled state run both ways: the root's events change this
 * widget, and this widget's events change the root. The cairo device is made in OnGLCreate, used
 * at each paint and given up in OnGLDestroy.
 */
#include "Zorvik/GUI/OpenGL/CGLLightWidgetAdapter.h"

#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/Graphics/CairoDrawSurface.h"
#include "Zorvik/Graphics/I2DGraphics.h"

#include "Platform/Gdi/Gdi.h"

#include "Platform/GL/GLCalls.h"

namespace Zorvik::GUI::OpenGL {

// The root must not be null, since it is dereferenced from the initialiser list on.
CGLLightWidgetAdapter::CGLLightWidgetAdapter(ILightWidget* root, bool owned)
    : COpenGLWidgetBase(true), CWidgetEventsTarget(*CWidget::GetWidgetEventsTarget()), m_root(root, owned ? 1 : 0),
      m_mouseTarget(*root, m_inputManager), m_inputManager(*this, *root, m_mouseTarget), m_keyboardTarget(m_inputManager)
{
    root->SetAdapter(this, &m_inputManager);
    root->GetEnableChangedEvent()->AddListener(&m_enableListener);
    root->GetGraphics()->GetSizeChangedEvent().Connect(&m_sizeListener);
    // The listeners tell only of later changes, so the root's present size and state are taken
    // over here.
    SetSize(root->GetGraphics()->GetSize());
    Enable(root->IsEnabled());
}

// The root leaves first, so that it withdraws its registrations from a manager still alive.
CGLLightWidgetAdapter::~CGLLightWidgetAdapter()
{
    ILightWidget* root = m_root.Get();
    // The listeners go first, so detaching the root below cannot call back into this adapter
    // through them.
    root->GetGraphics()->GetSizeChangedEvent().RemoveListener(&m_sizeListener);
    root->GetEnableChangedEvent()->RemoveListener(&m_enableListener);
    root->SetParent(nullptr, true, nullptr);
    root->SetAdapter(nullptr, nullptr);
    Graphics::DestroyCairoGLDevice(m_device);
}

bool CGLLightWidgetAdapter::IsMouseSensitiveAt(const Core::C2DPoint& point)
{
    // A point where no light widget takes the mouse does not count as sensitive, even inside the
    // window.
    return IsMouseSensitive() && FindMouseTargetAt(*m_root.Get(), point) != nullptr;
}

void CGLLightWidgetAdapter::SetMouseSensitive(bool sensitive)
{
    m_root.Get()->SetMouseSensitive(sensitive);
    CWidget::SetMouseSensitive(sensitive);
}

void CGLLightWidgetAdapter::SetCursor(const CCursor* cursor)
{
    m_root.Get()->SetCursor(cursor);
}

const CCursor* CGLLightWidgetAdapter::GetCursor() const
{
    // The answer is the cursor of the light widget under the mouse, not always the one given to
    // SetCursor; null when the mouse is over none.
    ILightWidget* over = m_mouseTarget.GetMouseOverWidget();
    return over != nullptr ? over->GetCursor() : nullptr;
}

void CGLLightWidgetAdapter::OnSize(const ISizeEvent& event)
{
    m_root.Get()->GetGraphics()->SetSize(event.GetSize());
    CWidgetEventsTarget::OnSize(event);
}

void CGLLightWidgetAdapter::OnEnable(const IEnableEvent& event)
{
    m_root.Get()->Enable(event.IsEnabled());
    CWidgetEventsTarget::OnEnable(event);
}

void CGLLightWidgetAdapter::OnDestroy(const IEvent& event)
{
    // Focus and mouse-over are dropped before the base handles the event, so neither still names a
    // light widget once the window is gone.
    m_inputManager.SetFocus(nullptr);
    m_mouseTarget.ForgetMouseOverWidget();
    CWidgetEventsTarget::OnDestroy(event);
}

void CGLLightWidgetAdapter::OnGLCreate()
{
    // The device is made from one GL context, so a new context needs a new device.
    Graphics::DestroyCairoGLDevice(m_device);
    m_device = Graphics::CreateCairoGLDevice(GetGLContext());
}

void CGLLightWidgetAdapter::OnGLDestroy()
{
    Graphics::DestroyCairoGLDevice(m_device);
    // Cleared because the destructor and OnGLCreate destroy m_device again and would otherwise get
    // the same device twice.
    m_device = nullptr;
}

// The whole tree at every paint: the clear and the swap cover the whole window, so a paint
// asked for part of it drawing only that part would leave the rest cleared. Without a drawing
// context (no device) nothing is drawn rather than handing the surface none.
void CGLLightWidgetAdapter::OnGLPaintOverlay(const Core::C2DRectangle&)
{
    glClear(GL_COLOR_BUFFER_BIT);
    Graphics::I2DGraphics* graphics = m_root.Get()->GetRecursiveGraphics();
    const Core::C2DSize size = graphics->GetSize();
    const Platform::HDC dc = Platform::wglGetCurrentDC();
    // A null region removes the clipping, so the whole tree can reach the window.
    Platform::SelectClipRgn(dc, nullptr);
    cairo_t* context = Graphics::CreateCairoGLContext(m_device, dc, size.width, size.height);
    if (context == nullptr)
        return;
    Graphics::CairoDrawSurface surface(context);
    // Cairo contexts are reference counted: this gives up the local reference, and the drawing
    // below relies on the one the surface holds.
    cairo_destroy(context);
    graphics->Draw(surface);
}

void CGLLightWidgetAdapter::OnRootSizeChanged()
{
    SetSize(m_root.Get()->GetGraphics()->GetSize());
}

void CGLLightWidgetAdapter::OnRootEnableChanged()
{
    Enable(m_root.Get()->IsEnabled());
}

} // namespace Zorvik::GUI::OpenGL
