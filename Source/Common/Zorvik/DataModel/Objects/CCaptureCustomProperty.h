#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/Objects/CCustomPropertyInfo.h"
#include "Zorvik/DataModel/TCaptureObject.h"

#include <memory>

namespace Zorvik::DataModel::Objects {

class ICustomPropertyInit;
class ICustomPropertyInitFactory;

// The custom property value of one thread. It always holds a copy of its own. With an
// initialiser factory, every value set is cloned and prepared by the initialiser (asked from
// the factory on first need, then kept) before it is stored, even when it equals the held
// one: the initialiser may attach it to something the caller's value knows nothing of.
class CCaptureCustomProperty
    : public virtual TCaptureObject<IConstCustomPropertyInfo, CCustomPropertyInfo, Core::CEventProvider> {
public:
    // The factory is not owned and may be null.
    explicit CCaptureCustomProperty(ICustomPropertyInitFactory* initFactory = nullptr);
    ~CCaptureCustomProperty() override;

protected:
    void StoreValue(const IDynamicPropertyValue& value) override;

private:
    ICustomPropertyInitFactory* m_initFactory;
    std::unique_ptr<ICustomPropertyInit> m_init;
};

} // namespace Zorvik::DataModel::Objects
