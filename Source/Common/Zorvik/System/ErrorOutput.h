#pragma once

#include "Zorvik/Core/IMessageLog.h"

namespace Zorvik::System {

// Writes the text as one line on the process's standard error, for failures that must reach
// someone even when nothing can show them (a host scanning modules, no display). Line breaks in
// the text become spaces; the line is written in one piece so that other threads' output does
// not split it. The severity (Core::kMessageError, ...) goes only to the recorder: a failure is
// an error there, a notice such as a module loaded unchecked a warning; so does the subject, the
// path of the file the line speaks of (a script, a preset), when there is one. Not for the audio
// thread.
void WriteErrorLine(const char* text, int severity = Core::kMessageWarning, const char* subject = nullptr);

// Called with each line WriteErrorLine writes (without its line break), after it was written:
// standard error is often not kept (a host started from a desktop menu), so a product keeps the
// lines where a user can read them later. The subject is null for a line about no file. Null
// stops it.
using ErrorLineRecorder = void (*)(const char* line, int severity, const char* subject);
void SetErrorLineRecorder(ErrorLineRecorder recorder);

} // namespace Zorvik::System
