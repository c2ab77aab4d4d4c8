#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"

namespace Zorvik::AppEngine {

// The attributes of the widget that fills a window element: the element's own, its id followed
// by ".content", always mouse sensitive, and without what belongs to the window alone
// ("display", "visible", "opacity" and the position).
Containers::CNamedAttributes MakeContentAttributes(const Containers::IConstNamedAttributes& attributes);

} // namespace Zorvik::AppEngine
