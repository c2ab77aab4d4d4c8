#pragma once

#include "Zorvik/DataModel/Objects/CCaptureParam.h"

// A parameter of one thread with its range and a first value.
struct CRangedParam : Zorvik::DataModel::Objects::CCaptureParam {
    CRangedParam(double min, double max, double value)
    {
        GetWritableInfo().SetMin(min);
        GetWritableInfo().SetMax(max);
        SetValue(value);
    }
};
