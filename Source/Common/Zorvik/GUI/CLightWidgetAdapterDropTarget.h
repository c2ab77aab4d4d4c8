#pragma once

#include "Zorvik/GUI/IDragDrop.h"

#include <map>
#include <string>

namespace Zorvik::GUI {

class ILightWidget;

// The drop target a light-widget adapter registers with its native widget: it accepts every
// type some light widget's target accepts, and passes each call of a drag on to the light
// widget's target under the pointer, leaving one and entering the next as the pointer moves.
class CLightWidgetAdapterDropTarget : public IDragDropTarget {
public:
    explicit CLightWidgetAdapterDropTarget(ILightWidget& root) : m_root(root) {}

    // Counts a registration of the type; the type stays accepted while one remains.
    void CountType(const char* type, bool add);

    bool HitTest(const Core::C2DPoint& point) override;
    Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() const override;
    int OnDragEnter(System::IClipboard& clipboard, const IMouseEvent& event, int allowed) override;
    int OnDragOver(System::IClipboard& clipboard, const IMouseEvent& event, int allowed) override;
    void OnDragLeave() override;
    int QueryDrop(System::IClipboard& clipboard, const IMouseEvent& event, int allowed) override;
    int OnDrop(System::IClipboard& clipboard, const IMouseEvent& event, int allowed) override;

private:
    // Searches again unless the last search, made during this drag, found a target at the
    // same point.
    void RefreshCache(const Core::C2DPoint& point);
    // Leaves the entered target for the one found, entering it.
    int EnterFound(System::IClipboard& clipboard, const IMouseEvent& event, int allowed);
    void ClearDrag();

    ILightWidget& m_root;
    std::map<std::string, int> m_acceptedTypes;
    IDragDropTarget* m_enteredTarget = nullptr;
    ILightWidget* m_enteredWidget = nullptr;
    bool m_cacheValid = false;
    IDragDropTarget* m_foundTarget = nullptr;
    ILightWidget* m_foundWidget = nullptr;
    Core::C2DPoint m_foundPoint;
};

} // namespace Zorvik::GUI
