#pragma once

#include "Zorvik/Core/C2DSize.h"

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::Graphics {
class CTextDrawer;
}

namespace Zorvik::AppEngine {

// How a text element sizes its drawer from "width" and "height" (skin pixels, -1 when not
// given): a text without a width is never broken into lines; the text is measured within a
// line of "width" (times the scale when scaleWidthLimit, else as written), and the drawer
// breaks its lines there when it draws; the drawer follows its text in each dimension whose
// attribute is absent (an empty one counts as absent when emptyIsAbsent). Answers the default
// size in skin pixels: "width" and "height" where given, else the measured size.
Core::C2DSize MeasureSkinText(Graphics::CTextDrawer& drawer, const Containers::IConstNamedAttributes& attributes,
                              double scale, bool scaleWidthLimit, bool emptyIsAbsent);

// The attribute is written, and not empty when emptyIsAbsent.
bool IsSizeAttributeGiven(const Containers::IConstNamedAttributes& attributes, const char* name, bool emptyIsAbsent);

} // namespace Zorvik::AppEngine
