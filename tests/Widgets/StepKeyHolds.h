#pragma once

#include "Platform/Win32/WindowConstants.h"

#include <algorithm>
#include <utility>
#include <vector>

// Holds of the keys that type "+" and "-", as the platform delivers them: a press is a key
// down followed by its character, a repeat another of both, a release a key up without a
// character. Each press steps by a tenth from 0.5 on a control of 11 positions, but "+" is
// typed with Shift, which makes its step fine (a hundredth, the next step coming back onto the
// positions); the log is the host's: "begin", the values, "end".
struct CStepKeyHold {
    const char* what;
    // Virtual keys, pressed (true) or released (false), in order.
    std::vector<std::pair<int, bool>> keys;
    const char* expected;
};

// Whether the hold presses a key again before its release: a repeat.
inline bool Repeats(const CStepKeyHold& hold)
{
    std::vector<int> down;
    for (const auto& [key, press] : hold.keys) {
        const auto found = std::find(down.begin(), down.end(), key);
        if (press && found != down.end())
            return true;
        if (press)
            down.push_back(key);
        else if (found != down.end())
            down.erase(found);
    }
    return false;
}

inline std::vector<CStepKeyHold> StepKeyHolds()
{
    constexpr int plus = Platform::VK_OEM_PLUS; // "+" with Shift
    constexpr int minus = Platform::VK_OEM_MINUS;
    constexpr int shift = Platform::VK_SHIFT;
    return {
        {"one step", {{shift, true}, {plus, true}, {plus, false}, {shift, false}}, "begin 0.51 end"},
        {"Shift released before the key", {{shift, true}, {plus, true}, {shift, false}, {plus, false}}, "begin 0.51 end"},
        {"auto-repeat", {{minus, true}, {minus, true}, {minus, true}, {minus, false}}, "begin 0.4 0.3 0.2 end"},
        {"two keys overlapping",
         {{minus, true}, {shift, true}, {plus, true}, {shift, false}, {plus, false}, {minus, false}},
         "begin 0.4 0.41 end"},
        {"two keys overlapping, the first repeating after the second's release",
         {{minus, true}, {shift, true}, {plus, true}, {shift, false}, {plus, false}, {minus, true}, {minus, false}},
         "begin 0.4 0.41 end begin 0.3 end"},
    };
}
