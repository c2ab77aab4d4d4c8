#pragma once

#include "Zorvik/GUI/IObject.h"
#include "Zorvik/Layout/CGroupLayoutCell.h"

namespace Zorvik::GUI {

// A group cell bound to one widget: it moves, sizes, shows and hides the widget so that the
// widget covers the cell, and lays its children out in the widget's coordinates. The widget
// drives the cell's size until SetFixedSize hands that to the layout.
class CWidgetLayoutCellBase : public Layout::CGroupLayoutCell {
public:
    ~CWidgetLayoutCellBase() override;

    // ILayoutCell
    void UpdateSize() override;
    void Place(const Core::C2DDoubleVector& origin, const Core::C2DPoint& position) override;
    void EnableLayout(bool enable, bool update) override;

    // IGroupLayoutCell: from now on the layout decides the size and imposes it on the widget.
    void SetFixedSize(const Core::C2DSize& size) override;

    // Hides the widget at once, keeping the cell's place; showing needs the cell displayed.
    virtual void SetWidgetShown(bool show);
    virtual bool IsWidgetShown() const { return m_widgetShown; }

protected:
    // The widget's size in device pixels, as the widget reports it, is the first fixed size.
    CWidgetLayoutCellBase(IObject& widget, Core::IEventProvider& widgetSizeChangedEvent, const Core::C2DSize& widgetSize,
        int hMargin, int vMargin, int spacing, Layout::ELayoutType type);

    // The widget's own size in device pixels, and setting it.
    virtual Core::C2DSize GetWidgetSize() const = 0;
    virtual void SetWidgetSize(const Core::C2DSize& size) = 0;

    // Device pixels to layout units at the cell's absolute scaling.
    Core::C2DSize ToLayoutUnits(const Core::C2DSize& pixels) const;

private:
    void OnWidgetSizeChanged();

    IObject& m_widget;
    Core::IEventProvider& m_widgetSizeChangedEvent;
    // Listens to the widget's size while layout is enabled; owned.
    Core::ICommand* m_sizeListener = nullptr;
    bool m_sizeFromLayout = false;
    bool m_widgetShown;
    // Set while Place sizes the widget: the widget's answer only updates the fixed size.
    bool m_resizing = false;
};

} // namespace Zorvik::GUI
