#pragma once

#include "TestVst3Log.h"

#include "pluginterfaces/base/funknown.h"

// The module's class ids and its shared log.
namespace TestVst3 {

Steinberg::FUID ComponentId(int kind);
Steinberg::FUID ControllerId(int kind);

void LogCall(const TestVst3Call& call);
TestVst3ViewLog& ViewLog();
// The read end of the pipe the view registers; the tests write into the other end.
int ViewPipeWriteEnd();
void SetViewPipeWriteEnd(int fd);

// The behaviour flags, the sub-categories the audio classes report ("Fx|Dynamics" unless set)
// and the programs the full controller's root unit lists (none: no program list).
int Behaviour();
const char* SubCategories();
int ProgramsCount();
TestVst3Lifecycle& Lifecycle();

Steinberg::FUnknown* CreateComponent(int kind);
Steinberg::FUnknown* CreateController(int kind);

} // namespace TestVst3
