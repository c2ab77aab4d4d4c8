#pragma once

namespace Zorvik::Containers {
class INamedAttributes;
}

namespace Zorvik::AppEngine {

// Receives element starts and ends: the skin parser itself, and whatever a recorded template
// is played into. The attributes are writable so that variables and defaults can be filled in
// before element commands see them.
class IParserElementHandler {
public:
    virtual bool HandleStartElement(const char* name, Containers::INamedAttributes& attributes) = 0;
    virtual bool HandleEndElement(const char* name) = 0;
    virtual ~IParserElementHandler() = default;
};

} // namespace Zorvik::AppEngine
