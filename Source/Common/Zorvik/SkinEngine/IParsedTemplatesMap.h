#pragma once

namespace Zorvik::AppEngine {

class IParsedTemplate;

// Templates by id.
class IParsedTemplatesMap {
public:
    // Still owned by the map; null when the id is unknown.
    virtual IParsedTemplate* GetTemplate(const char* name) const = 0;
    // Removed from the map and owned by the caller; null when the id is unknown.
    virtual IParsedTemplate* DetachTemplate(const char* name) = 0;
    virtual ~IParsedTemplatesMap() = default;
};

} // namespace Zorvik::AppEngine
