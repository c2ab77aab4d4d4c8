/*
 * Pairs Create's heap allocation and first count with Release, which ends in delete this.
 */
#include "Zorvik/Graphics/CSharedHandleRecord.h"

#include "Platform/Gdi/Gdi.h"

namespace Zorvik::Graphics {

CSharedHandleRecord* CSharedHandleRecord::Create(Platform::HGDIOBJ handle)
{
    return new CSharedHandleRecord(handle);
}

void CSharedHandleRecord::Share()
{
    m_count.fetch_add(1);
    m_sharedEvent.Notify();
}

void CSharedHandleRecord::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 marks the last holder.
    if (m_count.fetch_sub(1) != 1)
        return;
    if (m_handle != nullptr && m_owns) {
        if (m_deleter != nullptr)
            m_deleter(m_handle);
        else
            Platform::DeleteObject(m_handle);
    }
    delete this;
}

} // namespace Zorvik::Graphics
