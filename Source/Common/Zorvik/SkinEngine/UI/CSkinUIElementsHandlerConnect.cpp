/*
 * Looks up the id that an element gives for one of its connections, and logs an error naming the
 * element when the attribute is absent.
 */
#include "Zorvik/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/SkinEngine/CSkinParser.h"

#include <cstring>
#include <string>

namespace Zorvik::AppEngine {

const char* CSkinUIElementsHandler::ReadConnectId(const char* attributeName,
                                                  const Containers::IConstNamedAttributes& attributes,
                                                  const char* prefix) const
{
    // A null prefix counts as empty; "x_" with "curve_id" looks up "x_curve_id".
    const std::string start(prefix != nullptr ? prefix : "");
    // The short spelling "action" wins over "action_id" when both are given, and its absence is
    // not an error.
    if (std::strcmp(attributeName, "action_id") == 0) {
        if (const char* action = attributes.GetAttribute((start + "action").c_str()))
            return action;
    }
    const char* id = attributes.GetAttribute((start + attributeName).c_str());
    if (id == nullptr) {
        const std::string message = std::string(m_parser.GetCurrentElementName()) + ": no " + start + attributeName;
        m_log.LogMessage(Core::kMessageError, message.c_str(), 0);
    }
    return id;
}

} // namespace Zorvik::AppEngine
