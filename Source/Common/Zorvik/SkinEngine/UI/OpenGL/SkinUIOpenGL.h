#pragma once

namespace Zorvik::AppEngine {

// Makes the 3-D view elements ("VIEW_3D" and the 3-D objects inside it) and the OpenGL host of
// widget elements written "opengl" "true" part of every skin whose handler is made afterwards,
// in the whole process. Registering again changes nothing.
void RegisterSkinUIOpenGL();

} // namespace Zorvik::AppEngine
