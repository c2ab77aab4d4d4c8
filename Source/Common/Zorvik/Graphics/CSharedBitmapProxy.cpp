/*
 * Counts the holders of one record: building a holder adds one, destroying it takes one off.
 */
#include "Zorvik/Graphics/CSharedBitmapProxy.h"

namespace Zorvik::Graphics {

CSharedBitmapProxy::CSharedBitmapProxy(ISharedBitmap* share) : m_record(new CRecord{{}, share, 1}) {}

CSharedBitmapProxy::CSharedBitmapProxy(CRecord* record) : m_record(record)
{
    ++m_record->count;
    m_record->sharedEvent.Notify();
}

CSharedBitmapProxy::~CSharedBitmapProxy()
{
    --m_record->count;
    // The event lives in the record, so it must be notified before the last holder deletes the
    // record.
    m_record->sharedEvent.Notify();
    if (m_record->count > 0)
        return;
    delete m_record->wrapped;
    delete m_record;
}

ISharedBitmap* CSharedBitmapProxy::Share() const
{
    return new CSharedBitmapProxy(m_record);
}

ISharedBitmap* CSharedBitmapProxy::Share()
{
    return new CSharedBitmapProxy(m_record);
}

} // namespace Zorvik::Graphics
