#pragma once

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::AppEngine {

class IParsedTemplateInstance;
class IParserElementHandler;

// A recorded tree of elements: a TEMPLATE, the body of a REPEAT or a recording.
class IParsedTemplate {
public:
    // A new instance, owned by the caller, whose parameters are the template's defaults
    // overridden by the call's attributes; nothing is played yet. It must not outlive the template.
    virtual IParsedTemplateInstance* CreateInstance(const Containers::IConstNamedAttributes& callAttributes,
                                                    IParserElementHandler* handler) = 0;
    // The instances not yet deleted.
    virtual int GetInstanceCount() const = 0;
    virtual ~IParsedTemplate() = default;
};

} // namespace Zorvik::AppEngine
