#pragma once

#include "Zorvik/Core/ICommand.h"

#include <atomic>
#include <functional>
#include <utility>

namespace ZorvikTest {

// A command running a function; counts its runs and reports its destruction.
class CFunctionCommand : public Zorvik::Core::ICommand {
public:
    explicit CFunctionCommand(std::function<void()> function = {}, std::atomic<int>* destroyed = nullptr)
        : m_function(std::move(function)), m_destroyed(destroyed)
    {
    }

    ~CFunctionCommand() override
    {
        if (m_destroyed != nullptr)
            ++*m_destroyed;
    }

    bool Execute() override
    {
        ++runs;
        if (m_function)
            m_function();
        return true;
    }

    std::atomic<int> runs {0};

private:
    std::function<void()> m_function;
    std::atomic<int>* m_destroyed;
};

} // namespace ZorvikTest
