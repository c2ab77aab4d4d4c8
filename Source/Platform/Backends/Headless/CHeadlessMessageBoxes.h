#pragma once

#include "Platform/Shell/IMessageBoxProvider.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Platform::Headless {

class CVirtualClock;

// Message boxes for tests: each box is recorded and answered with the next answer the test
// gave, else with the default answer (0 unless the test sets one). A time-out answer lets a
// box with a time-out wait it out on the virtual clock.
class CHeadlessMessageBoxes final : public IMessageBoxProvider {
public:
    struct CShown {
        HWND owner;
        std::string text;
        std::string caption;
        UINT type;
        // Custom boxes only: the button labels, one a line, and the time-out.
        std::string labels;
        int timeout = 0;
    };

    explicit CHeadlessMessageBoxes(CVirtualClock* clock = nullptr) : m_clock(clock) {}

    int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) override;
    int ShowCustomMessageBox(HWND owner, const char* text, const char* caption, UINT type, const char* labels,
                             int timeout) override;

    void AddAnswer(int answer);
    // The next box waits for its time-out; one without a time-out takes the default answer.
    void AddTimeOutAnswer();
    void SetDefaultAnswer(int answer);
    std::vector<CShown> GetShown();

private:
    static constexpr int timeOutAnswer = -1;

    int TakeAnswer();

    CVirtualClock* m_clock;
    std::mutex m_mutex;
    std::deque<int> m_answers;
    int m_defaultAnswer = 0;
    std::vector<CShown> m_shown;
};

} // namespace Platform::Headless
