#pragma once

#include "Zorvik/Core/IVoid.h"

namespace Zorvik::CoreUtilities {

// Lets an owner that only knows IDestroy release an object of any type: destroying the adapter
// deletes the object (nothing for null).
template <class T>
class TDestroyAdapter : public virtual Core::IDestroy {
public:
    explicit TDestroyAdapter(T* object) : m_object(object) {}
    TDestroyAdapter(const TDestroyAdapter&) = delete;
    TDestroyAdapter& operator=(const TDestroyAdapter&) = delete;
    ~TDestroyAdapter() override { delete m_object; }

private:
    T* m_object;
};

} // namespace Zorvik::CoreUtilities
