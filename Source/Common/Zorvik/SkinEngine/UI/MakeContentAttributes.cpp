/*
 * Derives a content widget's attributes from a copy of its window element's, leaving the original
 * untouched.
 */
#include "Zorvik/SkinEngine/UI/MakeContentAttributes.h"

#include <string>

namespace Zorvik::AppEngine {

Containers::CNamedAttributes MakeContentAttributes(const Containers::IConstNamedAttributes& attributes)
{
    Containers::CNamedAttributes content(attributes);
    const char* id = content.GetAttribute("id");
    // "main" becomes "main.content"; a missing or empty id stays as it is.
    if (id != nullptr && id[0] != '\0')
        content.SetAttribute("id", (std::string(id) + ".content").c_str());
    for (const char* name : {"display", "visible", "opacity", "h_position", "v_position"})
        content.RemoveAttribute(name);
    // Replaces a value copied from the element.
    content.SetAttribute("mouse_sensitive", "true");
    return content;
}

} // namespace Zorvik::AppEngine
