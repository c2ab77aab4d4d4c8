#pragma once

namespace Zorvik::AppEngine {

// One playing of a recorded template into an element handler.
class IParsedTemplateInstance {
public:
    // Plays on from where the instance stopped; true when it has played to its end, false when
    // it paused at the template's inner-content mark.
    virtual bool Play() = 0;
    // The text with "$" + parameter + "$" replaced by the instance's parameters; an
    // array-allocated text the caller frees with delete[].
    virtual void SubstituteParameters(const char* text, char*& output) const = 0;
    virtual ~IParsedTemplateInstance() = default;
};

} // namespace Zorvik::AppEngine
