#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Platform/System/TGenerationSlots.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

// One drawing object behind a handle: a bitmap, a region, a font or a device context.
class CGdiObject {
public:
    explicit CGdiObject(UINT type) : m_type(type) {}
    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    UINT GetType() const { return m_type; }
    // Stock objects live as long as the process; deleting them does nothing.
    bool IsStock() const { return m_stock; }
    void MakeStock() { m_stock = true; }

private:
    UINT m_type;
    bool m_stock = false;
};

// Every drawing object of the process in slots; a handle is the slot's index plus one with the
// slot's generation above it, so a handle of a deleted object is never alive again. Drawing objects are used by the
// user-interface thread; the lock only keeps the table itself sound.
class CGdiObjectTable {
public:
    static CGdiObjectTable& GetInstance();

    HGDIOBJ Add(std::unique_ptr<CGdiObject> object);
    // Null when the handle is stale or not of that type.
    CGdiObject* Find(HGDIOBJ handle);
    std::unique_ptr<CGdiObject> Remove(HGDIOBJ handle);

    template <typename T>
    T* FindAs(HGDIOBJ handle)
    {
        return dynamic_cast<T*>(Find(handle));
    }

private:
    std::mutex m_mutex;
    TGenerationSlots<CGdiObject> m_slots;
};

} // namespace Platform
