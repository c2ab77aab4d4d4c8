#pragma once

#include "Zorvik/DataModel/Objects/TFunctionValueParam.h"

namespace Zorvik::DataModel::Objects {

struct CurveValueKind {
    using Capture = IConstCaptureCurve;
    static constexpr int InputCount = 1;
    static const IConstParamInfo& GetOutputAxis(Capture& curve) { return curve.GetInfo().GetYInfo(); }
    static double Evaluate(const Capture& curve, const double (&inputs)[1]) { return curve.GetValue().Evaluate(inputs[0]); }
};

// The value of a curve at the value of an x parameter, described by the curve's y axis.
class CCaptureCurveValueParam : public TFunctionValueParam<CurveValueKind> {
public:
    explicit CCaptureCurveValueParam(IConstCaptureCurve* curve = nullptr, IConstCaptureParam* x = nullptr)
    {
        SetCurve(curve);
        SetXParam(x);
    }

    void SetCurve(IConstCaptureCurve* curve) { SetFunction(curve); }
    void SetXParam(IConstCaptureParam* x) { SetInput(0, x); }
};

} // namespace Zorvik::DataModel::Objects
