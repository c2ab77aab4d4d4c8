/*
 * Keeps a cursor handle in a record that several holders can share. Building from a handle makes a
 * new record through MakeRecord, while Share and Clone build another holder on the existing
 * record. Each holder has one hold on its record and gives it up in the destructor. Whether the
 * cursor is destroyed with its last holder is fixed when the record is made.
 */
#include "Zorvik/GUI/CCursor.h"

#include "Platform/Gdi/Cursors.h"
#include "Zorvik/GUI/StandardCursors.h"
#include "Zorvik/Graphics/CSharedHandleRecord.h"

namespace Zorvik::GUI {

namespace {

void DestroyHeldCursor(Platform::HGDIOBJ cursor)
{
    Platform::DestroyCursor(static_cast<Platform::HCURSOR>(cursor));
}

} // namespace

Graphics::CSharedHandleRecord* CCursor::MakeRecord(Platform::HCURSOR cursor, bool destroyWithLastHolder)
{
    Graphics::CSharedHandleRecord* record = Graphics::CSharedHandleRecord::Create(cursor);
    if (destroyWithLastHolder)
        record->SetDeleter(DestroyHeldCursor);
    else
        record->ClearOwnership();
    return record;
}

CCursor::CCursor(Platform::HCURSOR cursor) : m_record(MakeRecord(cursor, false)) {}

CCursor::CCursor(Platform::HCURSOR cursor, bool destroyWithLastHolder)
    : m_record(MakeRecord(cursor, destroyWithLastHolder))
{
}

CCursor::CCursor(Graphics::CSharedHandleRecord* record) : m_record(record)
{
    // Balances the Release in the destructor; a record fresh from MakeRecord needs no such call.
    m_record->Share();
}

CCursor::~CCursor()
{
    m_record->Release();
}

Platform::HCURSOR CCursor::GetSystemObject() const
{
    return static_cast<Platform::HCURSOR>(m_record->GetHandle());
}

Platform::HCURSOR CCursor::GetSystemObject()
{
    return static_cast<Platform::HCURSOR>(m_record->GetHandle());
}

CCursor* CCursor::Share() const
{
    return new CCursor(m_record);
}

CCursor* CCursor::Clone() const
{
    return new CCursor(m_record);
}

void CCursor::Attach(Platform::HCURSOR cursor)
{
    m_record->Release();
    // The new record never destroys its cursor, even if the one just released did.
    m_record = MakeRecord(cursor, false);
}

CCursor* CCursor::CreateStandard(int index)
{
    Platform::HCURSOR cursor = GetStandardCursor(index);
    return cursor != nullptr ? new CCursor(cursor) : nullptr;
}

} // namespace Zorvik::GUI
