#pragma once

#include "Platform/Shell/IMessageBoxProvider.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Platform::Headless {

// Message boxes for tests: each box is recorded and answered with the next answer the test
// gave, else with the default answer (0 unless the test sets one).
class CHeadlessMessageBoxes final : public IMessageBoxProvider {
public:
    struct CShown {
        HWND owner;
        std::string text;
        std::string caption;
        UINT type;
    };

    int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) override;

    void AddAnswer(int answer);
    void SetDefaultAnswer(int answer);
    std::vector<CShown> GetShown();

private:
    std::mutex m_mutex;
    std::deque<int> m_answers;
    int m_defaultAnswer = 0;
    std::vector<CShown> m_shown;
};

} // namespace Platform::Headless
