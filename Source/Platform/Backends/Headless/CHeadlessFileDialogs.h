#pragma once

#include "Platform/Shell/IFileDialogProvider.h"

#include <deque>
#include <mutex>
#include <vector>

namespace Platform::Headless {

// File and folder dialogs for tests: each dialog is recorded with its settings and answered
// with the next answer the test gave, else cancelled.
class CHeadlessFileDialogs final : public IFileDialogProvider {
public:
    EResult ShowFileDialog(const CFileDialogSettings& settings, std::string& path) override;

    void AddPath(const std::string& path);
    void AddCancel();
    void AddFailure();
    std::vector<CFileDialogSettings> GetShown();

private:
    std::mutex m_mutex;
    std::deque<std::pair<EResult, std::string>> m_answers;
    std::vector<CFileDialogSettings> m_shown;
};

} // namespace Platform::Headless
