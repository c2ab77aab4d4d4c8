#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/GUI/OpenGL/COpenGLWidget.h"
#include "Zorvik/GUI/OpenGL/I3DObject.h"

namespace Zorvik::GUI::OpenGL {

// The 3-D view of a tree of 3-D objects: owns the root, draws it in place of the test scene and
// repaints whenever the tree tells a change.
class CGUI3DObjectViewer : public COpenGLWidget {
public:
    explicit CGUI3DObjectViewer(I3DObject* root);
    ~CGUI3DObjectViewer() override;

    I3DObject* GetRoot() const { return m_root; }

protected:
    void DrawScene() override;

private:
    void Redraw() { Invalidate(); }

    I3DObject* m_root;
    Core::TCommand<CGUI3DObjectViewer, void> m_redraw{this, &CGUI3DObjectViewer::Redraw};
};

} // namespace Zorvik::GUI::OpenGL
