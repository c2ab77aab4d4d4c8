#pragma once

namespace Zorvik::GUI {

class ILightWidget;

// The keyboard focus, the mouse capture and the drag-and-drop registrations of one tree of
// light widgets, kept by the native widget that hosts the tree.
class IInputManager {
public:
    // Each answers the previous holder.
    virtual ILightWidget* SetFocus(ILightWidget* widget) = 0;
    virtual ILightWidget* GetFocus() const = 0;
    virtual ILightWidget* SetCapture(ILightWidget* widget) = 0;
    virtual ILightWidget* GetCapture() const = 0;
    virtual bool HasCapture(const ILightWidget* widget) const = 0;
    // Counts the widgets of the tree that carry drag sources: true adds one, false removes one.
    virtual void EnableDragSource(bool add) = 0;
    // Counts a data type that a drop target of the tree accepts.
    virtual void RegisterDropType(const char* type, bool add) = 0;
    // Forgets the widget as focus, capture and pointer-over widget, without notifications.
    virtual void ReleaseWidget(ILightWidget* widget) = 0;
    virtual ~IInputManager() = default;
};

} // namespace Zorvik::GUI
