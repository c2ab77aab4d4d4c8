// The skin window when no skin could be loaded: a plain panel in place of the skin.
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/Graphics/CRGBColor.h"
#include "Zorvik/Graphics/CTextDrawer.h"
#include "Zorvik/Graphics/CTextLayout.h"
#include "Zorvik/SkinEngine/ReportSkinLoadingMessages.h"

#include <string>

namespace Zorvik::AppEngine {

namespace {

// Enough for the panel to say what went wrong; the rest would not fit it.
constexpr std::size_t kShownErrors = 6;
constexpr std::size_t kShownErrorLength = 200;

std::string DescribeLoadFailure(const char* path, const std::vector<std::string>& errors)
{
    std::string text = "Could not load skin ";
    text += path != nullptr && path[0] != '\0' ? path : "(none)";
    text += ".";
    if (errors.empty())
        return text;
    text += "\nThe errors of its loading report:";
    for (std::size_t i = 0; i < errors.size() && i < kShownErrors; ++i) {
        text += "\n- ";
        text += errors[i].size() > kShownErrorLength ? errors[i].substr(0, kShownErrorLength) + "..." : errors[i];
    }
    if (errors.size() > kShownErrors)
        text += "\n(" + std::to_string(errors.size() - kShownErrors) + " more)";
    return text;
}

} // namespace

void CGUISkinWidget::KeepLoadErrors()
{
    if (m_log.GetMessageCount(Core::kMessageError) == 0)
        return;
    m_lastLoadErrors.clear();
    for (int i = 0; const auto* message = m_log.GetMessageAt(i); ++i) {
        if (message->severity == Core::kMessageError)
            m_lastLoadErrors.emplace_back(DescribeLoadingMessage(*message).GetString());
    }
}

bool CGUISkinWidget::ShowLoadFailure(Platform::HWND parent, const char* path)
{
    Unload();
    m_loadFailureText.SetValue(DescribeLoadFailure(path, m_lastLoadErrors).c_str());
    auto* panel = new Graphics::CTextDrawer(m_loadFailureText);
    panel->SetAutoSize(false);
    panel->SetBackgroundColor(Graphics::CRGBColor(0xF0, 0xF0, 0xF0));
    panel->SetTextColor(Graphics::CRGBColor(0x20, 0x20, 0x20));
    Graphics::CTextLayout layout;
    layout.flags = Graphics::CTextLayout::kWordBreak;
    layout.verticalAlignment = 0;
    layout.horizontalAlignment = 0;
    panel->SetTextLayout(layout);
    const Core::C2DSize size = GetLoadFailureSize();
    SetBackground(panel);
    m_root.GetGraphicsWrapper().SetSize(size);
    m_root.SetSize(size);
    SetSize(size);
    if (GetSystemObject() == nullptr && parent != nullptr)
        return CreateInWindow(parent);
    return GetSystemObject() != nullptr;
}

} // namespace Zorvik::AppEngine
