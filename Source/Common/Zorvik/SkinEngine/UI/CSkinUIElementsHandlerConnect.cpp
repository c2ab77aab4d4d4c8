#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"

#include <cstring>

namespace Zorvik::AppEngine {

const char* CSkinUIElementsHandler::ReadConnectId(const char* attributeName,
                                                  const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
    const std::string start(prefix != nullptr ? prefix : "");
    if (std::strcmp(attributeName, "action_id") == 0) {
        if (const char* action = attributes.GetAttribute((start + "action").c_str()))
            return action;
    }
    return attributes.GetAttribute((start + attributeName).c_str());
}

} // namespace Zorvik::AppEngine
