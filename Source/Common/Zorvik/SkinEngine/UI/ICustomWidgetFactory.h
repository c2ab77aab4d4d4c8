#pragma once

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::AppEngine {

class ICustomWidget;

// A host's maker of skin elements of its own, registered under an element name: every element
// of that name in a skin becomes one of its widgets.
class ICustomWidgetFactory {
public:
    // A new widget, owned by the caller, made from the element's attributes; null when the
    // factory makes none for them.
    virtual ICustomWidget* CreateWidget(const Containers::IConstNamedAttributes& attributes) const = 0;
    virtual ~ICustomWidgetFactory() = default;
};

} // namespace Zorvik::AppEngine
