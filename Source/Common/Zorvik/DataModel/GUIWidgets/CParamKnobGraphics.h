#pragma once

#include "Zorvik/DataModel/GUIWidgets/TParamFilmStripGraphics.h"
#include "Zorvik/DataModel/GUIWidgets/WidgetStateValues.h"

namespace Zorvik::DataModel::GUIWidgets {

// A knob's film strip: one image per pushable state value.
class CParamKnobGraphics
    : public TParamFilmStripGraphics<PushableWidget::EStateValue, PushableWidget::kStateCount> {
public:
    using TParamFilmStripGraphics::TParamFilmStripGraphics;
};

} // namespace Zorvik::DataModel::GUIWidgets
