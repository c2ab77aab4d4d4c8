#include "Zorvik/SkinEngine/ReportSkinLoadingMessages.h"

#include "Platform/Shell/MessageBox.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/System/PathFunctions.h"

#include <memory>

namespace Zorvik::AppEngine {

using Core::CCharString;

namespace {

// The listing of the messages of the severities asked for, each labelled or not.
void AppendMessages(CCharString& text, const CoreUtilities::CMemMessageLog& log, const bool (&shown)[3], bool labelled)
{
    static const char* const labels[] = {"error: ", "warning: ", "info: "};
    for (int i = 0; const auto* message = log.GetMessageAt(i); ++i) {
        if (message->severity < 0 || message->severity > 2 || !shown[message->severity] ||
            IsRepeatedLoadingMessage(log, i))
            continue;
        text.Append("\n- ");
        if (labelled)
            text.Append(labels[message->severity]);
        text.Append(DescribeLoadingMessage(*message));
    }
}

} // namespace

CCharString DescribeLoadingMessage(const CoreUtilities::CMemMessageLog::CMessage& message)
{
    if (message.location.GetLength() == 0)
        return message.text;
    CCharString text(message.location);
    text.Append(": ");
    text.Append(message.text);
    return text;
}

bool IsRepeatedLoadingMessage(const CoreUtilities::CMemMessageLog& log, int index)
{
    const auto* message = log.GetMessageAt(index);
    for (int i = 0; message != nullptr && i < index; ++i) {
        const auto* earlier = log.GetMessageAt(i);
        if (earlier->severity == message->severity && earlier->text == message->text &&
            earlier->location == message->location)
            return true;
    }
    return false;
}

namespace {

thread_local const char* t_reportedSkinPath = nullptr;

// Names the skin for the boxes of one report.
class CReportedSkin {
public:
    explicit CReportedSkin(const char* path) : m_before(t_reportedSkinPath) { t_reportedSkinPath = path; }
    ~CReportedSkin() { t_reportedSkinPath = m_before; }
    CReportedSkin(const CReportedSkin&) = delete;
    CReportedSkin& operator=(const CReportedSkin&) = delete;

private:
    const char* m_before;
};

// Shows the box, or only keeps its text for a report held back.
void ReportOrKeep(CoreUtilities::CMemMessageLog& log, bool show, Platform::HWND owner, bool showWarnings,
                  bool showInformation, const char* skinPath, const char* cause)
{
    const auto tell = [show, owner](const CCharString& text, const char* caption, Platform::UINT type) {
        if (show)
            Platform::MessageBox(owner, text.GetString(), caption, type);
        else
            Platform::RecordMessageBox(text.GetString(), caption, type);
    };
    const CReportedSkin reported(skinPath);
    std::unique_ptr<char[]> fileName(skinPath != nullptr ? System::GetFileName(skinPath) : nullptr);
    const char* skin = fileName != nullptr && fileName[0] != '\0' ? fileName.get() : "the skin";
    CCharString text;
    if (log.GetMessageCount(Core::kMessageError) > 0) {
        if (cause != nullptr && cause[0] != '\0') {
            text = cause;
            text.Append("\n");
        }
        text.Append("There were errors while loading ");
        text.Append(skin);
        text.Append(cause != nullptr && cause[0] != '\0' ? ", which follow from it:" : ":");
        AppendMessages(text, log, {true, showWarnings, showInformation}, true);
        tell(text, "BRENZ Loading Error", Platform::MB_OK | Platform::MB_ICONERROR);
        return;
    }
    if (showWarnings && log.GetMessageCount(Core::kMessageWarning) > 0) {
        text = "There were warnings while loading ";
        text.Append(skin);
        text.Append(":");
        AppendMessages(text, log, {false, true, showInformation}, true);
        tell(text, "BRENZ Warning", Platform::MB_OK | Platform::MB_ICONWARNING);
        return;
    }
    log.LogMessage(Core::kMessageInformation, "Skin loading successful", 0);
    if (!showInformation)
        return;
    text = "Information logged while loading ";
    text.Append(skin);
    text.Append(":");
    AppendMessages(text, log, {false, false, true}, false);
    tell(text, "BRENZ Info", Platform::MB_OK | Platform::MB_ICONINFORMATION);
}

} // namespace

const char* GetReportedSkinPath()
{
    return t_reportedSkinPath;
}

void ReportSkinLoadingMessages(CoreUtilities::CMemMessageLog& log, Platform::HWND owner, bool showWarnings,
                               bool showInformation, const char* skinPath, const char* cause)
{
    ReportOrKeep(log, true, owner, showWarnings, showInformation, skinPath, cause);
}

void KeepSkinLoadingMessages(CoreUtilities::CMemMessageLog& log, bool showWarnings, bool showInformation,
                             const char* skinPath, const char* cause)
{
    ReportOrKeep(log, false, nullptr, showWarnings, showInformation, skinPath, cause);
}

} // namespace Zorvik::AppEngine
