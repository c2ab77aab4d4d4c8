/*
 * Checks how far one step moves a parameter, as a fraction of its range from 0 to 1.
 */
#include "Zorvik/DataModel/GUIWidgets/ParamKnobSteps.h"

#include "Zorvik/DataModel/Controls/CParamControl.h"

#include "DataModel/Controls/TypedParam.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::DataModel::Controls::CParamControl;

TEST(ParamKnobSteps, AStepIsOnePositionOrTheFineMultiplierOverThePixelRange)
{
    struct Case {
        const char* what;
        int positions;
        bool fine;
        double pixelRange;
        double step;
    };
    // Eleven positions give 1 / 10, and fine mode divides that by ten. A continuous control
    // spreads the range over the pixels instead. Where the division would be by zero, the step is
    // 0.
    const Case cases[] = {
        {"11 positions", 11, false, 60, 0.1},
        {"11 positions, fine: 101", 11, true, 60, 0.01},
        {"continuous", -1, false, 60, 1.0 / 60},
        {"continuous, fine", -1, true, 60, 1.0 / 600},
        {"continuous without a pixel range", -1, false, 0, 0.0},
        {"one position: no finite step", 1, false, 60, 0.0},
    };
    for (const Case& c : cases) {
        // A new control for each case keeps fine mode from carrying over.
        CTypedParam param(2, 0.0, 1.0, 0.0);
        CParamControl control(&param);
        control.SetPositionsCount(c.positions);
        control.EnableFineMode(c.fine);
        EXPECT_DOUBLE_EQ(ParamKnobSteps::PositionStep(control, c.pixelRange), c.step) << c.what;
    }
}
