#pragma once

namespace Zorvik::AppEngine {

// A host's maker of skin elements of its own, registered under an element name before a skin
// loads. The skin window keeps the registrations; the elements handler reads them once custom
// widget elements are built.
class ICustomWidgetFactory {
public:
    virtual ~ICustomWidgetFactory() = default;
};

} // namespace Zorvik::AppEngine
