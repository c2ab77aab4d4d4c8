#pragma once

#include "NotificationCounter.h"
#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"

#include <string>

// The text a formatter gives for a value, its heap text released.
inline std::string TextOf(const Zorvik::DataModel::Objects::IParamValueToText& formatter, double value)
{
    char* text = nullptr;
    formatter.ValueToText(value, text);
    std::string result(text != nullptr ? text : "");
    delete[] text;
    return result;
}
