#pragma once

#include "Zorvik/DataModel/Objects/CCaptureParam.h"

// A parameter of one thread with its type, range (the minimum is the default), unit and a
// first value.
struct CTypedParam : Zorvik::DataModel::Objects::CCaptureParam {
    CTypedParam(int type, double min, double max, double value, const char* unit = nullptr)
    {
        GetWritableInfo().SetType(type);
        GetWritableInfo().SetMin(min);
        GetWritableInfo().SetMax(max);
        GetWritableInfo().SetDefaultValue(min);
        GetWritableInfo().SetUnit(unit);
        SetValue(value);
    }
};
