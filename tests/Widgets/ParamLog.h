#pragma once

#include "Widgets/TCaptureLog.h"

#include "Zorvik/DataModel/Objects/CCaptureParam.h"

#include <cstdio>
#include <string>

// What happens to a parameter: "begin", each new value (as "%g"), "end".
class CParamLog : public TCaptureLog<Zorvik::DataModel::Objects::CCaptureParam> {
public:
    explicit CParamLog(Zorvik::DataModel::Objects::CCaptureParam& param) : TCaptureLog(param, &ValueText) {}

private:
    static std::string ValueText(const Zorvik::DataModel::Objects::CCaptureParam& param)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", param.GetValue());
        return text;
    }
};
