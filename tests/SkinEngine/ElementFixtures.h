#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/IRefreshTime.h"

#include <utility>
#include <vector>

namespace ZorvikTest {

// An element's attributes, written as name and value pairs.
inline Zorvik::Containers::CNamedAttributes Attributes(std::vector<std::pair<const char*, const char*>> pairs)
{
    Zorvik::Containers::CNamedAttributes attributes;
    for (const auto& [name, value] : pairs)
        attributes.SetAttribute(name, value);
    return attributes;
}

// An object refreshed every period, 20 ms at first.
struct CRefreshedObject : Zorvik::Core::IRefreshTime {
    void SetRefreshTime(int milliseconds) override { period = milliseconds; }
    int GetRefreshTime() const override { return period; }
    int period = 20;
};

} // namespace ZorvikTest
