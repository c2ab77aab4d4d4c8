/*
 * Answers message boxes from a queue of button codes and records what each box was given. A
 * reserved queue value stands for a time-out; only a custom box with a positive timeout turns it
 * into IDTIMEOUT, after moving the virtual clock on by that time.
 */
#include "Platform/Backends/Headless/CHeadlessMessageBoxes.h"

#include "Platform/Backends/Headless/CVirtualClock.h"
#include "Platform/Shell/MessageBox.h"

namespace Platform::Headless {

// Takes no lock: the callers already hold m_mutex, which cannot be locked twice by one thread.
int CHeadlessMessageBoxes::TakeAnswer()
{
    if (m_answers.empty())
        return m_defaultAnswer;
    int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

int CHeadlessMessageBoxes::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    std::lock_guard lock(m_mutex);
    m_shown.push_back(CShown{owner, text, caption, type, {}, 0});
    const int answer = TakeAnswer();
    return answer != timeOutAnswer ? answer : m_defaultAnswer;
}

int CHeadlessMessageBoxes::ShowCustomMessageBox(HWND owner, const char* text, const char* caption, UINT type,
                                                const char* labels, int timeout)
{
    int answer = 0;
    {
        // The lock ends before the clock is advanced, so a thread woken by that can show its own
        // box at once.
        std::lock_guard lock(m_mutex);
        m_shown.push_back(CShown{owner, text, caption, type, labels, timeout});
        answer = TakeAnswer();
    }
    if (answer != timeOutAnswer)
        return answer;
    if (timeout <= 0)
        return m_defaultAnswer;
    // Without a clock the box still times out, but no time passes.
    if (m_clock != nullptr)
        m_clock->Advance(static_cast<std::uint64_t>(timeout));
    return IDTIMEOUT;
}

void CHeadlessMessageBoxes::AddAnswer(int answer)
{
    std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

void CHeadlessMessageBoxes::AddTimeOutAnswer()
{
    AddAnswer(timeOutAnswer);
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
