// The skin window when no skin could be loaded: a plain panel in place of the skin.
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Graphics/CRGBColor.h"
#include "Zorvik/Graphics/CTextDrawer.h"
#include "Zorvik/Graphics/DrawText.h"
#include "Zorvik/Graphics/CTextLayout.h"
#include "Zorvik/SkinEngine/ReportSkinLoadingMessages.h"

#include <string>

namespace Zorvik::AppEngine {

namespace {

// Enough for the panel to say what went wrong; the rest would not fit it.
constexpr std::size_t kShownErrors = 6;
constexpr std::size_t kShownErrorLength = 200;
// The text's lines end this far from the panel's right edge.
constexpr int kRightMargin = 8;

std::string DescribeLoadFailure(const char* path, const std::string& cause, const std::vector<std::string>& errors)
{
    std::string text = cause.empty() ? "" : cause + "\n";
    text += "Could not load skin ";
    text += path != nullptr && path[0] != '\0' ? path : "(none)";
    text += ".";
    if (errors.empty())
        return text;
    text += cause.empty() ? "\nThe errors of its loading report:" : "\nThe errors of its loading report, which follow from it:";
    for (std::size_t i = 0; i < errors.size() && i < kShownErrors; ++i) {
        text += "\n- ";
        text += errors[i].size() > kShownErrorLength ? errors[i].substr(0, kShownErrorLength) + "..." : errors[i];
    }
    if (errors.size() > kShownErrors)
        text += "\n(" + std::to_string(errors.size() - kShownErrors) + " more)";
    return text;
}

// The number of bytes of the word that fit the width, at least one character's.
std::size_t CountFittingBytes(const std::string& word, Graphics::IFont* font, int width)
{
    const auto isCharacterStart = [&word](std::size_t at) {
        return at >= word.size() || (static_cast<unsigned char>(word[at]) & 0xC0) != 0x80;
    };
    std::size_t first = 1;
    while (!isCharacterStart(first))
        ++first;
    std::size_t fitting = first;
    for (std::size_t end = first + 1; end <= word.size(); ++end) {
        if (!isCharacterStart(end))
            continue;
        if (Graphics::MeasureText(word.substr(0, end).c_str(), font, nullptr).width > width)
            break;
        fitting = end;
    }
    return fitting;
}

// The panel breaks its lines between words; a word wider than the panel (a long path) is
// broken where the panel ends, so that none of it is cut off.
std::string BreakOverlongWords(const std::string& text, Graphics::IFont* font, int width)
{
    std::string broken;
    std::string word;
    const auto placeWord = [&] {
        while (!word.empty() && Graphics::MeasureText(word.c_str(), font, nullptr).width > width) {
            const std::size_t fitting = CountFittingBytes(word, font, width);
            broken += word.substr(0, fitting);
            broken += '\n';
            word.erase(0, fitting);
        }
        broken += word;
        word.clear();
    };
    for (const char c : text) {
        if (c == ' ' || c == '\n') {
            placeWord();
            broken += c;
        } else {
            word += c;
        }
    }
    placeWord();
    return broken;
}

} // namespace

void CGUISkinWidget::KeepLoadErrors(const char* path)
{
    if (path == nullptr)
        return;
    if (m_log.GetMessageCount(Core::kMessageError) == 0) {
        m_loadErrors.erase(path);
        return;
    }
    CLoadErrors& kept = m_loadErrors[path];
    kept.cause = m_loadFailureCause.GetString();
    kept.errors.clear();
    for (int i = 0; const auto* message = m_log.GetMessageAt(i); ++i) {
        if (message->severity == Core::kMessageError && !IsRepeatedLoadingMessage(m_log, i))
            kept.errors.emplace_back(DescribeLoadingMessage(*message).GetString());
    }
}

bool CGUISkinWidget::ShowLoadFailure(Platform::HWND parent, const char* path)
{
    Unload();
    const Core::C2DSize size = GetLoadFailureSize();
    const int lineWidth = size.width - kRightMargin;
    auto* panel = new Graphics::CTextDrawer(m_loadFailureText);
    const auto found = m_loadErrors.find(path != nullptr ? path : "");
    const CLoadErrors kept = found != m_loadErrors.end() ? found->second : CLoadErrors{};
    m_loadFailureText.SetValue(BreakOverlongWords(DescribeLoadFailure(path, kept.cause, kept.errors),
                                                  const_cast<Graphics::IFont*>(panel->GetFont()), lineWidth)
                                   .c_str());
    panel->SetAutoSize(false);
    panel->SetLineWidthLimit(lineWidth);
    panel->SetBackgroundColor(Graphics::CRGBColor(0xF0, 0xF0, 0xF0));
    panel->SetTextColor(Graphics::CRGBColor(0x20, 0x20, 0x20));
    Graphics::CTextLayout layout;
    layout.flags = Graphics::CTextLayout::kWordBreak;
    layout.verticalAlignment = 0;
    layout.horizontalAlignment = 0;
    panel->SetTextLayout(layout);
    SetBackground(panel);
    m_root.GetGraphicsWrapper().SetSize(size);
    m_root.SetSize(size);
    SetSize(size);
    if (GetSystemObject() == nullptr && parent != nullptr)
        return CreateInWindow(parent);
    return GetSystemObject() != nullptr;
}

} // namespace Zorvik::AppEngine
