/*
 * Shows modal boxes through the platform layer: three with a fixed icon and an OK button, and one
 * with the caller's own labels. The custom box packs its icon into the style and its labels into
 * one newline-separated string, then turns the platform's answer back into a button index.
 */
#include "Zorvik/GUI/MessageBoxes.h"

#include "Platform/Shell/MessageBox.h"

#include <algorithm>
#include <string>

namespace Zorvik::GUI {

namespace {

constexpr Platform::UINT iconHand = 16;
constexpr Platform::UINT iconAsterisk = 64;
constexpr Platform::UINT iconExclamation = 48;
constexpr Platform::UINT customBoxStyle = 0x20000000;
constexpr std::size_t labelsLimit = 259;

// Cuts UTF-8 text to at most the limit without splitting a character: continuation bytes
// (10xxxxxx) at the cut go with the character they belong to.
void CutAtCharacter(std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return;
    // With a limit of 259 and a three-byte character at bytes 258 to 260, text[259] is a
    // continuation byte, so the cut moves back to 258.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
}

} // namespace

int ShowErrorMessageBox(Platform::HWND owner, const char* text, const char* caption)
{
    return Platform::MessageBox(owner, text, caption, Platform::MB_OK | iconHand);
}

int ShowInfoMessageBox(Platform::HWND owner, const char* text, const char* caption)
{
    return Platform::MessageBox(owner, text, caption, Platform::MB_OK | iconAsterisk);
}

int ShowWarningMessageBox(Platform::HWND owner, const char* text, const char* caption)
{
    return Platform::MessageBox(owner, text, caption, Platform::MB_OK | iconExclamation);
}

int CustomMessageBox::Show() const
{
    Platform::UINT style = 0;
    switch (icon) {
    case kIconInformation: style = iconAsterisk; break;
    case kIconError: style = iconHand; break;
    case kIconWarning: style = iconExclamation; break;
    default: break;
    }
    style |= customBoxStyle;

    std::string joined;
    const int count = std::clamp(labelCount, 0, 4);
    for (int i = 0; i < count; ++i) {
        // A null label still takes its place as an empty one, so later buttons keep their index.
        std::string label = labels[i] != nullptr ? labels[i] : "";
        // A newline separates labels, so one inside a label would shift the buttons after it.
        std::replace(label.begin(), label.end(), '\n', ' ');
        if (i > 0)
            joined += '\n';
        joined += label;
    }
    CutAtCharacter(joined, labelsLimit);

    const int answer = Platform::CustomMessageBox(owner, text, caption, style, joined.c_str(), timeOut > 0 ? timeOut : 0);
    switch (answer) {
    // Both identifiers mean the first button; an answer outside the listed ones becomes -1.
    case Platform::IDOK:
    case Platform::IDCUSTOM1:
        return 0;
    case Platform::IDCUSTOM1 + 1:
        return 1;
    case Platform::IDCUSTOM1 + 2:
        return 2;
    case Platform::IDCUSTOM1 + 3:
        return 3;
    default:
        return -1;
    }
}

} // namespace Zorvik::GUI
