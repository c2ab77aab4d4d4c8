/*
 * Stores a property value, prepared by an initialiser that the factory creates on the first store
 * and that is connected to this object's info once.
 */
#include "Zorvik/DataModel/Objects/CCaptureCustomProperty.h"

#include "Zorvik/DataModel/Objects/ICustomPropertyInit.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInitFactory.h"

namespace Zorvik::DataModel::Objects {

CCaptureCustomProperty::CCaptureCustomProperty(ICustomPropertyInitFactory* initFactory) : m_initFactory(initFactory) {}

CCaptureCustomProperty::~CCaptureCustomProperty() = default;

void CCaptureCustomProperty::StoreValue(const IDynamicPropertyValue& value)
{
    // A factory that gives no initialiser is asked again next time.
    if (m_initFactory != nullptr && m_init == nullptr) {
        m_init.reset(m_initFactory->Create());
        if (m_init != nullptr)
            m_init->Connect(&GetInfo());
    }
    if (m_init == nullptr) {
        WriteValue(value);
        return;
    }
    // The initialiser works on the clone, so the caller's value stays unchanged. The clone is
    // stored only after it is prepared and then belongs to m_value.
    IDynamicPropertyValue* copy = value.Clone();
    m_init->Execute(copy);
    m_value.AssignValue(copy, 1);
}

} // namespace Zorvik::DataModel::Objects
