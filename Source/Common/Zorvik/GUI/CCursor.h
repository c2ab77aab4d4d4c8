#pragma once

#include "Zorvik/GUI/ICursor.h"

namespace Zorvik::Graphics {
class CSharedHandleRecord;
}

namespace Zorvik::GUI {

// A shared holder of a cursor handle: shares and clones hold the same record. A cursor handed
// in is never destroyed through its holders (system cursors, the open hand), unless it was
// made to be destroyed with its last holder (cursors loaded from files).
class CCursor : public ICursor {
public:
    explicit CCursor(Platform::HCURSOR cursor = nullptr);
    CCursor(Platform::HCURSOR cursor, bool destroyWithLastHolder);
    ~CCursor() override;
    CCursor(const CCursor&) = delete;
    CCursor& operator=(const CCursor&) = delete;

    Platform::HCURSOR GetSystemObject() const override;
    Platform::HCURSOR GetSystemObject() override;
    CCursor* Share() const override;
    CCursor* Clone() const override;
    // Leaves the current record to its other holders and holds the cursor in a new one.
    virtual void Attach(Platform::HCURSOR cursor);

    // A standard cursor by index (0 to 13, see GetStandardCursor); null for others.
    static CCursor* CreateStandard(int index);

private:
    explicit CCursor(Graphics::CSharedHandleRecord* record);
    static Graphics::CSharedHandleRecord* MakeRecord(Platform::HCURSOR cursor, bool destroyWithLastHolder);

    Graphics::CSharedHandleRecord* m_record;
};

} // namespace Zorvik::GUI
