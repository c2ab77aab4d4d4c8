#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/Objects/TCaptureParam.h"

namespace Zorvik::DataModel::Objects {

// The parameter value of one thread.
class CCaptureParam : public TCaptureParam<Core::CEventProvider> {
public:
    CCaptureParam() : TCaptureParam(nullptr) {}
};

} // namespace Zorvik::DataModel::Objects
