/*
 * Answers dialogs from a queue the Add methods fill, so no caller waits for a user. One mutex
 * guards queue and record, so another thread may add answers or read the record.
 */
#include "Platform/Backends/Headless/CHeadlessFileDialogs.h"

namespace Platform::Headless {

IFileDialogProvider::EResult CHeadlessFileDialogs::ShowFileDialog(const CFileDialogSettings& settings, std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_shown.push_back(settings);
    // With nothing queued, path keeps the caller's value; a queued cancel or failure sets it to an
    // empty string.
    if (m_answers.empty())
        return kCancelled;
    const auto [result, answer] = m_answers.front();
    m_answers.pop_front();
    path = answer;
    return result;
}

void CHeadlessFileDialogs::AddPath(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_answers.emplace_back(kChosen, path);
}

void CHeadlessFileDialogs::AddCancel()
{
    std::lock_guard lock(m_mutex);
    m_answers.emplace_back(kCancelled, std::string());
}

void CHeadlessFileDialogs::AddFailure()
{
    std::lock_guard lock(m_mutex);
    m_answers.emplace_back(kFailed, std::string());
}

std::vector<CFileDialogSettings> CHeadlessFileDialogs::GetShown()
{
    std::lock_guard lock(m_mutex);
    return m_shown;
}

} // namespace Platform::Headless
