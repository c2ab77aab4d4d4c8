/*
 * Turns a failed object lookup of a plug-in slot into one error line for the skin author.
 * LogMissingSlotObject frames the line with the identifier and the slot, and DescribeProvider
 * picks the explanation from the identifier's name. The slot id may be null and then shows as
 * empty; the object's id must not be, as it is compared and joined unchecked.
 */
#include "Zorvik/Audio/PluginHost/SlotObjectHints.h"

#include "Zorvik/Core/IMessageLog.h"

#include <cstring>
#include <string>

namespace Zorvik::Audio::PluginHost {

namespace {

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

std::string DescribeProvider(const char* id, const char* element)
{
    if (std::strcmp(id, "global") == 0)
        return "the plug-in's editor publishes it (the objects of its global model, \"Model/global.model\")";
    if (std::strcmp(id, "alive") == 0 || std::strcmp(id, "zorvikUI.widget") == 0)
        return "the skin's window publishes it, so a slot works only in a skin shown in a window";
    const std::string declared = element != nullptr ? std::string("a ") + element + " element of the skin with this id" : "";
    // Has to be tested before the plain "dsp." prefix, which matches these identifiers too and
    // would give them the wrong advice.
    if (StartsWith(id, "dsp.input_property"))
        return "the plug-in publishes its own custom properties under this name; where it has none, " + declared +
               " (persistent=\"true\" keeps the hosted plug-in with the host's session)";
    if (StartsWith(id, "dsp."))
        return "the plug-in publishes it to its editor's skins; check the name against the plug-in's parameters";
    // Reached by identifiers that no case above took: with the element "PARAM" the text is "a
    // PARAM element of the skin with this id declares it".
    return declared.empty() ? std::string("nothing of the skin declares it") : declared + " declares it";
}

} // namespace

void LogMissingSlotObject(Core::IMessageLog& log, const char* slotId, const char* id, const char* element)
{
    const std::string text = std::string(id) + ": needed by the plug-in slot \"" + (slotId != nullptr ? slotId : "") +
                             "\"; " + DescribeProvider(id, element) + ".";
    log.LogMessage(Core::kMessageError, text.c_str(), 0);
}

} // namespace Zorvik::Audio::PluginHost
