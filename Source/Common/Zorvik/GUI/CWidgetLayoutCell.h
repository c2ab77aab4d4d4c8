#pragma once

#include "Zorvik/GUI/CWidgetLayoutCellBase.h"
#include "Zorvik/GUI/IWidget.h"

namespace Zorvik::GUI {

// A layout cell over a native widget. Its children's widgets are the widget's child windows.
// An automatic dimension adds the widget's border (what lies right of and below its client
// area, a scroll bar for instance) to the children's natural size.
class CWidgetLayoutCell : public CWidgetLayoutCellBase {
public:
    // The widget is not owned and must outlive the cell.
    CWidgetLayoutCell(IWidget* widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type);

    // A pointer for the skin builder; the layout never reads it.
    void SetBuilderContext(void* context) { m_builderContext = context; }
    void* GetBuilderContext() const { return m_builderContext; }

protected:
    Core::C2DSize GetWidgetSize() const override { return m_nativeWidget.GetSize(); }
    void SetWidgetSize(const Core::C2DSize& size) override { m_nativeWidget.SetSize(size); }
    void AdjustUpdatedSize(Core::C2DSize& size) override;

private:
    IWidget& m_nativeWidget;
    void* m_builderContext = nullptr;
};

} // namespace Zorvik::GUI
