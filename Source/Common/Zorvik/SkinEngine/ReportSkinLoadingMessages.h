#pragma once

#include "Platform/Win32/Types.h"

namespace Zorvik::CoreUtilities {
class CMemMessageLog;
}

namespace Zorvik::AppEngine {

// Shows what a skin load logged in one modal box for the skin author: the errors (with the
// warnings and information asked for), else the warnings when asked for, else the information
// when asked for. When there is no error and no warning to show, "Skin loading successful" is
// added to the log. The skin is named by the file name of the path, or "the skin".
void ReportSkinLoadingMessages(CoreUtilities::CMemMessageLog& log, Platform::HWND owner, bool showWarnings,
                               bool showInformation, const char* skinPath);

} // namespace Zorvik::AppEngine
