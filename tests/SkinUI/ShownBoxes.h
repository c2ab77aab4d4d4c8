#pragma once

#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include <cstddef>
#include <string>

// How many times the message boxes shown so far show the line (a skin's loading reports).
inline std::size_t CountShown(Platform::Headless::CHeadlessDriver& driver, const std::string& line)
{
    std::size_t count = 0;
    for (const auto& box : driver.GetMessageBoxes().GetShown())
        for (std::size_t at = box.text.find(line); at != std::string::npos; at = box.text.find(line, at + 1))
            ++count;
    return count;
}
