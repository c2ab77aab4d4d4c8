// Every skin handler of this program knows the OpenGL elements, as in the product: the
// registration comes before the first handler is made.
#include "Zorvik/SkinEngine/UI/OpenGL/SkinUIOpenGL.h"

namespace {
const bool registered = (Zorvik::AppEngine::RegisterSkinUIOpenGL(), true);
}
