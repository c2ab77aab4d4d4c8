/*
 * Draws a tree of 3-D objects while its root exists and is visible, and listens for the root's
 * changes from construction to destruction.
 */
#include "Zorvik/GUI/OpenGL/CGUI3DObjectViewer.h"

namespace Zorvik::GUI::OpenGL {

CGUI3DObjectViewer::CGUI3DObjectViewer(I3DObject* root) : m_root(root)
{
    if (m_root != nullptr)
        m_root->GetChangedEvent()->Connect(&m_redraw);
}

CGUI3DObjectViewer::~CGUI3DObjectViewer()
{
    if (m_root != nullptr) {
        // The event is reached through the root, so the listener leaves before the delete.
        m_root->GetChangedEvent()->RemoveListener(&m_redraw);
        delete m_root;
    }
}

void CGUI3DObjectViewer::DrawScene()
{
    if (m_root != nullptr && m_root->IsVisible())
        m_root->Draw();
}

} // namespace Zorvik::GUI::OpenGL
