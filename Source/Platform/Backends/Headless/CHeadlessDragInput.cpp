#include "Platform/Backends/Headless/CHeadlessDragInput.h"

namespace Platform::Headless {

void CHeadlessDragInput::Queue(const DRAGINPUT& input)
{
    std::lock_guard lock(m_mutex);
    m_inputs.push_back(input);
}

void CHeadlessDragInput::Clear()
{
    std::lock_guard lock(m_mutex);
    m_inputs.clear();
}

bool CHeadlessDragInput::BeginDragInput()
{
    std::lock_guard lock(m_mutex);
    m_image.reset();
    return true;
}

void CHeadlessDragInput::ShowDragImage(const DRAGIMAGE& image)
{
    std::lock_guard lock(m_mutex);
    m_image = image;
}

std::optional<DRAGIMAGE> CHeadlessDragInput::GetShownImage()
{
    std::lock_guard lock(m_mutex);
    return m_image;
}

bool CHeadlessDragInput::NextDragInput(DRAGINPUT& input)
{
    std::lock_guard lock(m_mutex);
    if (m_inputs.empty())
        return false;
    input = m_inputs.front();
    m_inputs.pop_front();
    return true;
}

} // namespace Platform::Headless
