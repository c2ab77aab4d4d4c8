#pragma once

#include "Zorvik/GUI/OpenGL/COpenGLWidget.h"

namespace Zorvik::AppEngine {

// One value of a 3-D view's viewpoint (a ratio, a translation or a rotation) as the skin model
// publishes it: read from the view, and written held within the range it is published with,
// since a stored state or a script may hand it anything. A value that is no number writes
// nothing. The view is not owned.
class C3DViewValue {
public:
    using Getter = float (GUI::OpenGL::COpenGLWidget::*)() const;
    using Setter = void (GUI::OpenGL::COpenGLWidget::*)(float);

    C3DViewValue(GUI::OpenGL::COpenGLWidget& view, Getter getter, Setter setter, float min, float max)
        : m_view(view), m_getter(getter), m_setter(setter), m_min(min), m_max(max)
    {
    }

    float GetValue() const { return (m_view.*m_getter)(); }
    void SetValue(float value);

private:
    GUI::OpenGL::COpenGLWidget& m_view;
    Getter m_getter;
    Setter m_setter;
    float m_min;
    float m_max;
};

} // namespace Zorvik::AppEngine
