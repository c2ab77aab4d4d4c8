// Every skin of this program runs its scripts and shows its 3-D views with their scripted
// objects, as in the product: the registrations come before the first skin is made.
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngineFactory.h"
#include "Zorvik/AppEngineAngelScript/OpenGL/RegisterOpenGL.h"
#include "Zorvik/SkinEngine/UI/OpenGL/SkinUIOpenGL.h"

namespace {
const bool registered = (Zorvik::AppEngine::RegisterSkinUIOpenGL(), Zorvik::AppEngineAngelScript::RegisterSkinScripting(),
                         Zorvik::AppEngineAngelScript::RegisterSkinScriptingOpenGL(), true);
}
