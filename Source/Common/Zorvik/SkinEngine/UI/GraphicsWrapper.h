#pragma once

#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TArgEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Graphics/I2DGraphics.h"

namespace Zorvik::AppEngine {

// A drawable whose content (a skin's background) can be swapped while its listeners stay
// attached to the wrapper: the inner's invalidations and size changes are relayed as the
// wrapper's own. Without inner it is transparent, empty and draws nothing.
class GraphicsWrapper : public virtual Graphics::I2DGraphics {
public:
    GraphicsWrapper() = default;
    GraphicsWrapper(const GraphicsWrapper&) = delete;
    GraphicsWrapper& operator=(const GraphicsWrapper&) = delete;
    ~GraphicsWrapper() override;

    // Wraps new graphics (not owned; null for none) and hands back the previous ones, which
    // the caller deletes when it owns them. The size is not carried over.
    Graphics::I2DGraphics* SetGraphics(Graphics::I2DGraphics* graphics);
    Graphics::I2DGraphics* GetGraphics() const { return m_inner; }

    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidateRectEvent() override { return m_invalidateRect; }
    bool IsTransparent() const override;
    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint& point) override;
    bool SetOpacity(double opacity) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override { return m_changed; }
    void SetSize(const Core::C2DSize& size) override;

private:
    void RelayInvalidateRect(const Core::C2DRectangle& rectangle) { m_invalidateRect.Notify(rectangle); }
    void RelayChange() { m_changed.Notify(); }

    Graphics::I2DGraphics* m_inner = nullptr;
    Core::TArgCommand<GraphicsWrapper, const Core::C2DRectangle&, void> m_rectangleRelay{
        this, &GraphicsWrapper::RelayInvalidateRect};
    Core::TCommand<GraphicsWrapper, void> m_changeRelay{this, &GraphicsWrapper::RelayChange};
    Core::CEventProvider m_changed;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_invalidateRect;
};

} // namespace Zorvik::AppEngine
