#pragma once

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::Audio::PluginHost {

// After a lookup reported "<id>: Unknown identifier", says in one line what gives a plug-in slot
// that object, so that a skin author knows what to add: element is the skin element that
// declares an object of its kind ("PARAM", "STRING", "PROPERTY"), null for objects no element
// declares. Logged as an error, as the lookup's own line.
void LogMissingSlotObject(Core::IMessageLog& log, const char* slotId, const char* id, const char* element);

} // namespace Zorvik::Audio::PluginHost
