/*
 * Forwards drawing calls to an exchangeable inner drawable and answers with neutral values when
 * there is none. SetGraphics keeps the two relays attached to the current inner alone.
 */
#include "Zorvik/SkinEngine/UI/GraphicsWrapper.h"

namespace Zorvik::AppEngine {

GraphicsWrapper::~GraphicsWrapper()
{
    // Detaches the relays, which are members and die with the wrapper; the inner is not deleted.
    SetGraphics(nullptr);
}

Graphics::I2DGraphics* GraphicsWrapper::SetGraphics(Graphics::I2DGraphics* graphics)
{
    Graphics::I2DGraphics* previous = m_inner;
    // The previous graphics are still used here, so the caller may delete them after this call,
    // not before. Setting the same graphics again removes and re-adds the relays.
    if (previous != nullptr) {
        previous->GetInvalidateRectEvent().RemoveListener(&m_rectangleRelay);
        previous->GetSizeChangedEvent().RemoveListener(&m_changeRelay);
    }
    m_inner = graphics;
    if (graphics != nullptr) {
        graphics->GetInvalidateRectEvent().AddListener(&m_rectangleRelay);
        graphics->GetSizeChangedEvent().AddListener(&m_changeRelay);
    }
    return previous;
}

bool GraphicsWrapper::IsTransparent() const
{
    return m_inner == nullptr || m_inner->IsTransparent();
}

void GraphicsWrapper::Draw(Graphics::IDrawSurface& surface)
{
    if (m_inner != nullptr)
        m_inner->Draw(surface);
}

bool GraphicsWrapper::HitTest(const Core::C2DPoint& point)
{
    return m_inner != nullptr && m_inner->HitTest(point);
}

bool GraphicsWrapper::SetOpacity(double opacity)
{
    return m_inner != nullptr && m_inner->SetOpacity(opacity);
}

Core::C2DSize GraphicsWrapper::GetSize() const
{
    return m_inner != nullptr ? m_inner->GetSize() : Core::C2DSize(0, 0);
}

void GraphicsWrapper::SetSize(const Core::C2DSize& size)
{
    if (m_inner != nullptr)
        m_inner->SetSize(size);
}

} // namespace Zorvik::AppEngine
