#pragma once

#include "Zorvik/Core/CCharString.h"

namespace Zorvik::Core {

// Writes the decimal text of value (classic locale) into output.
void IntToText(int value, CCharString& output, bool allowShrink = true);

} // namespace Zorvik::Core
