#pragma once

#include "Zorvik/System/CMessageLoop.h"

namespace Zorvik::System {

// A message loop that runs from its construction to its destruction: the process-wide loop
// thread that several owners share through a singleton holder.
class CMessageLoopThread : public CMessageLoop {
public:
    CMessageLoopThread() { Start(); }
    ~CMessageLoopThread() override { Stop(); }
};

} // namespace Zorvik::System
