#pragma once

#include "Platform/Win32/Types.h"

#include <array>

namespace Zorvik::GUI {

class INativeEvent;

// Which key typed which character that the window's target took, while the key is down. A
// key's release carries no character, so a target that took a key's character learns of the
// key's release only as the release of that character, which this record names.
class CTypedCharacters {
public:
    // Every key message the window receives passes here before it is handled.
    void Note(const INativeEvent& event);
    // The target took the character of the message: it belongs to the key pressed last.
    void NoteTaken(const INativeEvent& character);
    // The character the released key typed and the target took, forgotten now; 0 when none.
    unsigned char TakeCharacterOf(const INativeEvent& keyUp);
    // The focus goes, and the releases of the keys held with it.
    void Forget();

private:
    struct CTyped {
        Platform::WPARAM key = 0;
        unsigned char character = 0;
    };

    Platform::WPARAM m_lastPressed = 0;
    // More keys than a hand holds down at once; the oldest gives way to a new one.
    std::array<CTyped, 8> m_typed{};
    std::size_t m_next = 0;
};

} // namespace Zorvik::GUI
