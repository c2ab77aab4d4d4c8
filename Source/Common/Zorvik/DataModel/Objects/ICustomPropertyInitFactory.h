#pragma once

namespace Zorvik::DataModel::Objects {

class ICustomPropertyInit;

// Supplies the initialisers of custom property values, as the owner of the model chooses.
class ICustomPropertyInitFactory {
public:
    // A new initialiser owned by the caller, or null.
    virtual ICustomPropertyInit* Create() = 0;
    virtual ~ICustomPropertyInitFactory() = default;
};

} // namespace Zorvik::DataModel::Objects
