/*
 * Pairs a key press with the character taken after it, so that the key's release can be answered
 * with that character. Note has to see the press before NoteTaken sees the character, and
 * TakeCharacterOf ends the pair.
 */
#include "Zorvik/GUI/CTypedCharacters.h"

#include "Zorvik/GUI/INativeEvent.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowConstants.h"

namespace Zorvik::GUI {

void CTypedCharacters::Note(const INativeEvent& event)
{
    if (event.GetMessage() != Platform::WM_KEYDOWN)
        return;
    // The modifiers type nothing themselves: a character after them is the next key's, which
    // some keyboards type without a key message of its own.
    switch (event.GetWParam()) {
    case Platform::VK_SHIFT:
    case Platform::VK_CONTROL:
    case Platform::VK_MENU:
        m_lastPressed = 0;
        return;
    default:
        m_lastPressed = event.GetWParam();
    }
}

void CTypedCharacters::NoteTaken(const INativeEvent& character)
{
    if (character.GetMessage() != Platform::WM_CHAR || m_lastPressed == 0)
        return;
    const auto typed = static_cast<unsigned char>(character.GetWParam() & 0xFF);
    // A held key repeats its character: its slot is overwritten, so a key has at most one entry.
    for (CTyped& entry : m_typed)
        if (entry.key == m_lastPressed) {
            entry.character = typed;
            return;
        }
    m_typed[m_next] = CTyped{m_lastPressed, typed};
    // The slots are used as a ring: after slot 7 comes slot 0, whatever it holds.
    m_next = (m_next + 1) % m_typed.size();
}

unsigned char CTypedCharacters::TakeCharacterOf(const INativeEvent& keyUp)
{
    if (keyUp.GetMessage() != Platform::WM_KEYUP)
        return 0;
    // A character that arrives after the release must not be credited to this key.
    if (keyUp.GetWParam() == m_lastPressed)
        m_lastPressed = 0;
    for (CTyped& entry : m_typed)
        if (entry.key == keyUp.GetWParam() && entry.key != 0) {
            // Read before the slot is emptied in the next step.
            const unsigned char character = entry.character;
            entry = CTyped{};
            return character;
        }
    return 0;
}

void CTypedCharacters::Forget()
{
    m_typed.fill(CTyped{});
    m_lastPressed = 0;
}

} // namespace Zorvik::GUI
