#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/Objects/TCaptureString.h"

namespace Zorvik::DataModel::Objects {

// The text value of one thread.
class CCaptureString : public TCaptureString<Core::CEventProvider> {
public:
    // A null text starts as "".
    explicit CCaptureString(const char* text = nullptr) { this->m_value.SetValue(text != nullptr ? text : ""); }
};

} // namespace Zorvik::DataModel::Objects
