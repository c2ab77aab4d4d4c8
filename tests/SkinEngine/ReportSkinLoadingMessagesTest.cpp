#include "Platform/Shell/MessageBox.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/SkinEngine/ReportSkinLoadingMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zorvik;

namespace {

struct CShownBoxes : Platform::IMessageBoxProvider {
    CShownBoxes() { Platform::SetMessageBoxProvider(this); }
    ~CShownBoxes() override { Platform::SetMessageBoxProvider(nullptr); }
    int ShowMessageBox(Platform::HWND, const char* text, const char* caption, Platform::UINT type) override
    {
        boxes.push_back(std::string(caption) + "|" + std::to_string(type & 0xF0) + "|" + text);
        return Platform::IDOK;
    }
    int ShowCustomMessageBox(Platform::HWND, const char*, const char*, Platform::UINT, const char*, int) override { return 0; }
    std::vector<std::string> boxes;
};

using Boxes = std::vector<std::string>;

TEST(ReportSkinLoadingMessages, OneBoxForTheWorstThatIsShown)
{
    struct Row {
        const char* what;
        std::vector<int> severities; // each logged as "m<index>"
        bool warnings;
        bool information;
        const char* path;
        Boxes boxes;
        bool successAdded;
    };
    const Row rows[] = {
        {"error and warning, warnings off", {0, 1}, false, false, nullptr,
         {"BRENZ Loading Error|16|There were errors while loading the skin:\n- error: m0"}, false},
        {"everything listed with labels", {2, 0, 1}, true, true, "/skins/main.brenz",
         {"BRENZ Loading Error|16|There were errors while loading main.brenz:\n- info: m0\n- error: m1\n- warning: m2"}, false},
        {"warnings only, shown", {1, 2}, true, false, "main.brenz",
         {"BRENZ Warning|48|There were warnings while loading main.brenz:\n- warning: m0"}, false},
        {"warnings only, warnings off: nothing shown", {1}, false, false, nullptr, {}, true},
        {"information on, empty log", {}, false, true, nullptr,
         {"BRENZ Info|64|Information logged while loading the skin:\n- Skin loading successful"}, true},
    };
    for (const Row& row : rows) {
        CShownBoxes shown;
        CoreUtilities::CMemMessageLog log;
        for (std::size_t i = 0; i < row.severities.size(); ++i)
            log.LogMessage(row.severities[i], ("m" + std::to_string(i)).c_str(), 0);
        AppEngine::ReportSkinLoadingMessages(log, nullptr, row.warnings, row.information, row.path);
        EXPECT_EQ(shown.boxes, row.boxes) << row.what;
        const auto* last = log.GetMessageAt(log.GetMessageCount() - 1);
        EXPECT_EQ(last != nullptr && last->text == "Skin loading successful", row.successAdded) << row.what;
    }
}

} // namespace
