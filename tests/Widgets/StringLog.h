#pragma once

#include "Widgets/TCaptureLog.h"

#include "Zorvik/DataModel/Objects/CCaptureString.h"

#include <string>

// What happens to a string: "begin", each new text in quotes, "end".
class CStringLog : public TCaptureLog<Zorvik::DataModel::Objects::CCaptureString> {
public:
    explicit CStringLog(Zorvik::DataModel::Objects::CCaptureString& string) : TCaptureLog(string, &ValueText) {}

private:
    static std::string ValueText(const Zorvik::DataModel::Objects::CCaptureString& string)
    {
        const char* value = string.GetValue();
        return "'" + std::string(value != nullptr ? value : "(null)") + "'";
    }
};
