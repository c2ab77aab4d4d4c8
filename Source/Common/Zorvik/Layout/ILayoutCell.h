#pragma once

#include "Zorvik/Core/C2DDoubleVector.h"
#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Core/C2DVector.h"
#include "Zorvik/Graphics/I2DSize.h"

namespace Zorvik::Layout {

class IGroupLayoutCell;
class ILayoutOptions;

// A node of the layout tree. Sizes and positions are integers in layout units; the origin
// handed down by Place is the node's location in device pixels of the widget that hosts it.
class ILayoutCell : public virtual Graphics::I2DSize {
public:
    virtual void Clear() = 0;
    // Lays the subtree out at the origin of the last Place, whether layout is enabled or not.
    virtual void Layout() = 0;
    virtual void LayoutAt(const Core::C2DDoubleVector& origin) = 0;
    // Recomputes the size when it is dirty.
    virtual void UpdateSize() = 0;
    // Called by the parent after it has sized the cell; position is relative to the parent's
    // inner box.
    virtual void Place(const Core::C2DDoubleVector& origin, const Core::C2DPoint& position) = 0;
    virtual bool HasParent() const = 0;
    // The options are the parent's own copy of this cell's options.
    virtual void SetParent(IGroupLayoutCell* parent, ILayoutOptions* options) = 0;
    virtual void RemoveFromParent() = 0;
    virtual void SetDisplayed(bool displayed) = 0;
    virtual bool IsDisplayed() const = 0;
    virtual bool IsDisplayedInTree() const = 0;
    virtual void SetScaling(double scaling) = 0;
    virtual double GetScaling() const = 0;
    virtual double GetAbsoluteScaling() const = 0;
    virtual void EnableLayout(bool enable, bool update) = 0;
    virtual bool IsLayoutEnabled() const = 0;
    virtual void Relayout() = 0;
    // Returns the previous state. While disabled, changes are remembered and reported as one
    // net change when enabled again.
    virtual bool EnableNotifications(bool enable) = 0;
    virtual Core::C2DPoint GetPosition() const = 0;
    virtual Core::IEventProvider& GetPositionChangedEvent() = 0;
    virtual void SetExplicitSize(const Core::C2DSize& size) = 0;
    virtual void SetExplicitHeight(const Core::C2DSize& size) = 0;
    virtual void SetExplicitWidth(const Core::C2DSize& size) = 0;
    // A negative member means no limit.
    virtual void SetMaxSize(const Core::C2DSize& size) = 0;
    virtual Core::C2DSize GetMaxSize() const = 0;
    virtual void SetMinSize(const Core::C2DSize& size) = 0;
    virtual Core::C2DSize GetMinSize() const = 0;
    virtual Core::C2DVector GetOffset() const = 0;
    virtual void SetOffset(const Core::C2DVector& offset) = 0;
    ~ILayoutCell() override = default;
};

} // namespace Zorvik::Layout
