#pragma once

#include "Zorvik/Containers/IConstNamedAttributes.h"

#include <string>
#include <vector>

namespace Zorvik::AppEngine {

// An element's attributes as its command sees them, noting which names it asked for, so that
// those nobody read can be told to the skin's author: usually a misspelt one. A command that
// walks the values (to copy or forward them all) counts as having read them all.
class CReadTrackingAttributes : public Containers::IConstNamedAttributes {
public:
    explicit CReadTrackingAttributes(const Containers::IConstNamedAttributes& attributes) : m_attributes(attributes) {}

    const char* GetAttribute(const char* name) const override;
    Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override;
    Containers::IConstValueIterator<const char*>* BuildValuesIterator() const override;

    // Whether the command asked for the name (or walked them all).
    bool WasRead(const char* name) const;

private:
    bool IsNoted(const char* name) const;

    const Containers::IConstNamedAttributes& m_attributes;
    // The names read that the element has: few, so a list.
    mutable std::vector<std::string> m_read;
    mutable bool m_walked = false;
};

} // namespace Zorvik::AppEngine
