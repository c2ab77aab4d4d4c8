#include "Platform/Backends/Headless/CHeadlessMessageBoxes.h"

namespace Platform::Headless {

int CHeadlessMessageBoxes::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    std::lock_guard lock(m_mutex);
    m_shown.push_back(CShown{owner, text, caption, type});
    if (m_answers.empty())
        return m_defaultAnswer;
    int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void CHeadlessMessageBoxes::AddAnswer(int answer)
{
    std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

void CHeadlessMessageBoxes::SetDefaultAnswer(int answer)
{
    std::lock_guard lock(m_mutex);
    m_defaultAnswer = answer;
}

std::vector<CHeadlessMessageBoxes::CShown> CHeadlessMessageBoxes::GetShown()
{
    std::lock_guard lock(m_mutex);
    return m_shown;
}

} // namespace Platform::Headless
