#pragma once

#include "Zorvik/Core/CCharString.h"

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::AppEngine {

class CSkinParser;
class ISkinModelExposure;

// The pre-parse of a skin's user-interface section: every element adds the model names it
// refers to (its ids) to the used-names set, so that the main pass builds only what is used.

// Registers the start command of every user-interface element that refers to model names;
// the set is not owned and must outlive the commands.
void RegisterUIPreParseCommands(CSkinParser& parser, ISkinModelExposure& usedNames);

// Adds each name of a ';'-separated list; empty items name nothing.
void RecordNameList(ISkinModelExposure& usedNames, const char* list);
// The drag and drop lists; an element that takes drops (a "drop_target_ids" attribute, even
// empty) also uses "alive" and its dropped file name and path strings.
void RecordDragDropIds(ISkinModelExposure& usedNames, const Containers::IConstNamedAttributes& attributes);

// The text of the skin's scale for the "PIXEL_SCALE_FACTOR" variable: the classic locale, 20
// significant digits and no trailing zeros (1 gives "1", 1.5 gives "1.5").
Core::CCharString FormatPixelScaleFactor(double scale);

} // namespace Zorvik::AppEngine
