#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/GUI/OpenGL/I3DObject.h"

#include <list>

namespace Zorvik::GUI::OpenGL {

// What every 3-D object shares: the flags, the position, the children and the changed event.
// A child's change reaches the parent's event only while the parent is visible, so a change
// under a hidden object repaints nothing, while showing or hiding one always reaches its parent.
class C3DObjectBase : public virtual I3DObject {
public:
    C3DObjectBase() = default;
    ~C3DObjectBase() override;
    C3DObjectBase(const C3DObjectBase&) = delete;
    C3DObjectBase& operator=(const C3DObjectBase&) = delete;

    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_visible; }
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_opacity; }
    void SetPosition(const float position[3]) override;
    void Draw() override;
    void AddChild(I3DObject* child, I3DObject* before) override;
    Core::IEventProvider* GetChangedEvent() override { return &m_changed; }
    // Asks the view to draw the object again; nothing while it is hidden.
    void Invalidate();

protected:
    // The object's own geometry in its own coordinates.
    virtual void DrawObject() = 0;
    // Runs Invalidate: what a derived object connects to the events of its data.
    Core::ICommand* GetChangeRelay() { return &m_changeRelay; }

private:
    Core::TCommand<C3DObjectBase, void> m_changeRelay{this, &C3DObjectBase::Invalidate};
    float m_opacity = 1.0f;
    bool m_visible = true;
    float m_position[3] = {0.0f, 0.0f, 0.0f};
    Core::CEventProvider m_changed;
    std::list<I3DObject*> m_children;
};

// A container that draws nothing but its children.
class C3DCompositeObject : public C3DObjectBase {
protected:
    void DrawObject() override {}
};

} // namespace Zorvik::GUI::OpenGL
