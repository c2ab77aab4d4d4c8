/*
 * Keeps a tree of 3-D objects, draws each parent before its children and passes changes upward. A
 * child's changed event runs its parent's Invalidate, so a change climbs until it meets a hidden
 * parent. Added children belong to the parent, which deletes them with itself.
 */
#include "Zorvik/GUI/OpenGL/C3DObjectBase.h"

#include "Platform/GL/GLCalls.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::GUI::OpenGL {

C3DObjectBase::~C3DObjectBase()
{
    for (I3DObject* child : m_children) {
        child->GetChangedEvent()->RemoveListener(&m_changeRelay);
        delete child;
    }
}

// Hiding tells too: the parent must repaint without the object.
void C3DObjectBase::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_changed.Notify();
}

void C3DObjectBase::SetOpacity(float opacity)
{
    // NaN equals nothing, itself included, so the equality test alone would let it be stored.
    if (std::isnan(opacity) || std::isnan(m_opacity) || opacity == m_opacity)
        return;
    m_opacity = opacity;
    Invalidate();
}

// Told once more in every case, so listeners of a hidden object still learn of the move.
void C3DObjectBase::SetPosition(const float position[3])
{
    std::copy(position, position + 3, m_position);
    Invalidate();
    m_changed.Notify();
}

void C3DObjectBase::Draw()
{
    // The saved matrix keeps this object's translation for itself and its children, away from its
    // siblings.
    glPushMatrix();
    glTranslatef(m_position[0], m_position[1], m_position[2]);
    DrawObject();
    for (I3DObject* child : m_children)
        if (child->IsVisible())
            child->Draw();
    glPopMatrix();
}

void C3DObjectBase::AddChild(I3DObject* child, I3DObject* before)
{
    if (child == nullptr)
        return;
    // A sibling that is not found gives the end, so the child is then added last.
    auto place = std::find(m_children.begin(), m_children.end(), before);
    if (before == nullptr)
        place = m_children.end();
    child->GetChangedEvent()->Connect(&m_changeRelay);
    m_children.insert(place, child);
    m_changed.Notify();
}

void C3DObjectBase::Invalidate()
{
    if (m_visible)
        m_changed.Notify();
}

} // namespace Zorvik::GUI::OpenGL
