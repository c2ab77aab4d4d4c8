/*
 * Checks that the grid and the rulers attached to a curve take their axes from the curve's X and Y
 * info. The grid is compared with a plain grid that is given equal ranges and settings, so no
 * pixel positions are written down here. The rulers are drawn onto a recording surface, and the
 * log tells each label's text and start point.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUICurveGridViewer.h"
#include "Zorvik/DataModel/GUIWidgets/CGUICurveRulers.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIGrid.h"

#include "Widgets/RecordingSurface.h"
#include "Widgets/SolidImages.h"
#include "Widgets/TestCurves.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::Core::C2DSize;
using Zorvik::DataModel::Objects::CParamInfo;

TEST(CurveAxisWidgets, ACurveGridDrawsTheSamePixelsAsAGridOverTheSameAxes)
{
    CTestCurve test;
    test.curve.GetWritableInfo().SetXInfo(CParamInfo(2, -1, 1, 0));
    test.curve.GetWritableInfo().SetYInfo(CParamInfo(2, 0, 10, 5));
    CGUICurveGridViewer curveGrid(&test.curve);
    curveGrid.GetCurveViewer().GetXConfig().SetPositionsCount(11);
    curveGrid.GetCurveViewer().GetYConfig().SetPositionsCount(5);
    curveGrid.GetCurveViewer().SetVertical(true);

    CParamInfo x(2, -1, 1, 0);
    CParamInfo y(2, 0, 10, 5);
    CGUIGrid grid(&x, &y);
    grid.GetXConfig().SetPositionsCount(11);
    grid.GetYConfig().SetPositionsCount(5);

    // Both grids get the same size, colours and subdivision, which leaves the source of the axes
    // as the difference under test.
    for (CGridGraphics* graphics : {&curveGrid.GetGridGraphics(), &grid.GetGridGraphics()}) {
        graphics->SetSize(C2DSize(100, 80));
        graphics->SetColor(Zorvik::Graphics::CRGBColor(255, 0, 0));
        graphics->SetSubdivColor(Zorvik::Graphics::CRGBColor(0, 255, 0));
        graphics->SetXSubdivCount(1);
    }
    auto curveGridPicture = DrawnPicture(curveGrid.GetGridGraphics(), C2DSize(100, 80));
    auto gridPicture = DrawnPicture(grid.GetGridGraphics(), C2DSize(100, 80));
    for (int row : {0, 40, 79})
        EXPECT_EQ(Runs(*curveGridPicture, false, row), Runs(*gridPicture, false, row)) << row;
    for (int column : {5, 25, 99})
        EXPECT_EQ(Runs(*curveGridPicture, true, column), Runs(*gridPicture, true, column)) << column;
    // Two empty pictures would also be equal, so this row must hold more than one undrawn run.
    EXPECT_NE(Runs(*gridPicture, false, 40), ".0-99") << "something was drawn";
}

TEST(CurveAxisWidgets, CurveRulersLabelTheirAxisAndNothingWithoutACurve)
{
    CTestCurve test;
    test.curve.GetWritableInfo().SetXInfo(CParamInfo(2, 0, 100));
    test.curve.GetWritableInfo().SetYInfo(CParamInfo(2, -1, 1, -1));
    CGUIXCurveRuler xRuler(&test.curve);
    CGUIYCurveRuler yRuler(&test.curve);
    CGUIYCurveRuler unconnected;
    for (CGUICurveRuler* ruler : {static_cast<CGUICurveRuler*>(&xRuler), static_cast<CGUICurveRuler*>(&yRuler),
                                  static_cast<CGUICurveRuler*>(&unconnected)}) {
        // Both axes get three positions, so the loop need not know which one a ruler reads. The
        // unconnected ruler is set up alike, which leaves the missing curve as the reason for its
        // empty log.
        ruler->GetCurveViewer().GetXConfig().SetPositionsCount(3);
        ruler->GetCurveViewer().GetYConfig().SetPositionsCount(3);
        ruler->GetRulerGraphics().GetLabelTextViewer().GetFormatter().SetNumberFormat("%g");
        ruler->GetRulerGraphics().GetLabelTextViewer().GetFormatter().SetTextTemplate("{value}");
        // Uncentred labels start at their own position, so the expected points do not depend on
        // the width of the text.
        ruler->GetRulerGraphics().SetCentered(false);
        ruler->GetRulerGraphics().SetSize(C2DSize(101, 101));
    }
    const auto labels = [](CGUICurveRuler& ruler) {
        // A new surface for each call starts with an empty log. It would also record strokes, so
        // the expected strings hold labels alone.
        CRecordingSurface surface(C2DSize(101, 101));
        ruler.GetRulerGraphics().Draw(surface);
        return surface.log;
    };
    EXPECT_EQ(labels(xRuler), "0@0,0 50@50,0 100@100,0");
    // Three positions over 101 pixels lie 50 apart, and the smallest value has the largest y: 101,
    // 51, 1.
    EXPECT_EQ(labels(yRuler), "-1@0,101 0@0,51 1@0,1") << "the maximum at the top";
    EXPECT_EQ(labels(unconnected), "");
}
