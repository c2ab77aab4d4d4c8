#pragma once

#include "Zorvik/Containers/IConstNamedAttributes.h"

namespace Zorvik::Containers {

class INamedAttributes : public virtual IConstNamedAttributes
{
public:
    // Inserts the pair or replaces the value of a present name.
    virtual void SetAttribute(const char* name, const char* value) = 0;
    virtual void RemoveAttribute(const char* name) = 0;
    virtual void RemoveAllAttributes() = 0;
    ~INamedAttributes() override = default;
};

} // namespace Zorvik::Containers
