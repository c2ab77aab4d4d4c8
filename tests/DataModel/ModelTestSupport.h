#pragma once

#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"

#include <string>

// Counts the notifications of the events it listens to.
struct CNotificationCounter : Zorvik::Core::ICommand {
    bool Execute() override { return ++count > 0; }
    int count = 0;
};

// The text a formatter gives for a value, its heap text released.
inline std::string TextOf(const Zorvik::DataModel::Objects::IParamValueToText& formatter, double value)
{
    char* text = nullptr;
    formatter.ValueToText(value, text);
    std::string result(text != nullptr ? text : "");
    delete[] text;
    return result;
}
