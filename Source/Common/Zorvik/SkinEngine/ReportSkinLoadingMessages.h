#pragma once

#include "Platform/Win32/Types.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"

namespace Zorvik::AppEngine {

// Shows what a skin load logged in one modal box for the skin author: the errors (with the
// warnings and information asked for), else the warnings when asked for, else the information
// when asked for. When there is no error and no warning to show, "Skin loading successful" is
// added to the log. The skin is named by the file name of the path, or "the skin". Each message
// is listed as DescribeLoadingMessage gives it, once: the same message at the same place is not
// listed again. A cause (may be null or empty) is what made the load fail before it began (a DSP
// script that did not build): a report of errors then says it first, and that the skin's errors
// follow from it.
void ReportSkinLoadingMessages(CoreUtilities::CMemMessageLog& log, Platform::HWND owner, bool showWarnings,
                               bool showInformation, const char* skinPath, const char* cause = nullptr);
// The same report, not shown but kept where the program keeps what its boxes told
// (Platform::RecordMessageBox): for a report held back, whose skin's failure shows otherwise.
void KeepSkinLoadingMessages(CoreUtilities::CMemMessageLog& log, bool showWarnings, bool showInformation,
                             const char* skinPath, const char* cause = nullptr);
// The path of the skin whose report is being told on the calling thread, for those who keep what
// boxes told (Platform::SetMessageBoxRecorder); null outside a report, or for a skin without one.
const char* GetReportedSkinPath();
// The message's text, after the place in the skin it comes from when it has one:
// "default.xml(3:5): dsp.gain: Unknown identifier (object does not exist)."
Core::CCharString DescribeLoadingMessage(const CoreUtilities::CMemMessageLog::CMessage& message);
// Whether a message of the same severity, text and place comes before the one at the index.
bool IsRepeatedLoadingMessage(const CoreUtilities::CMemMessageLog& log, int index);

} // namespace Zorvik::AppEngine
