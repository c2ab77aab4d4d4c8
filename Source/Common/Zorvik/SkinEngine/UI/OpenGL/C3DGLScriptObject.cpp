#include "Zorvik/SkinEngine/UI/OpenGL/C3DGLScriptObject.h"

#include "Zorvik/Core/ICommand.h"

// The script reports its own failures; what it drew before failing stays.
void C3DGLScriptObject::DrawObject()
{
    if (m_render != nullptr)
        m_render->Execute();
}
