#pragma once

#include "Zorvik/DataModel/Objects/TFunctionValueParam.h"

namespace Zorvik::DataModel::Objects {

struct SurfaceValueKind {
    using Capture = IConstCaptureSurface;
    static constexpr int InputCount = 2;
    static const IConstParamInfo& GetOutputAxis(Capture& surface) { return surface.GetInfo().GetZInfo(); }
    static double Evaluate(const Capture& surface, const double (&inputs)[2])
    {
        return surface.GetValue().Evaluate(inputs[0], inputs[1]);
    }
};

// The value of a surface at the values of an x and a y parameter, described by its z axis.
class CCaptureSurfaceValueParam : public TFunctionValueParam<SurfaceValueKind> {
public:
    explicit CCaptureSurfaceValueParam(IConstCaptureSurface* surface = nullptr, IConstCaptureParam* x = nullptr,
                                       IConstCaptureParam* y = nullptr)
    {
        SetSurface(surface);
        SetXParam(x);
        SetYParam(y);
    }

    void SetSurface(IConstCaptureSurface* surface) { SetFunction(surface); }
    void SetXParam(IConstCaptureParam* x) { SetInput(0, x); }
    void SetYParam(IConstCaptureParam* y) { SetInput(1, y); }
};

} // namespace Zorvik::DataModel::Objects
