#pragma once

#include "Zorvik/Core/ICommand.h"

namespace ZorvikBench {

// The cheapest command an invoker can run, so that a round trip measures the invoker alone.
class CNoOpCommand : public Zorvik::Core::ICommand {
public:
    bool Execute() override
    {
        ++m_runs;
        return true;
    }

private:
    int m_runs = 0;
};

} // namespace ZorvikBench
