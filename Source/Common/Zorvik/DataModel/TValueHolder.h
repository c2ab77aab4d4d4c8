#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/DataModel/CaptureKinds.h"

namespace Zorvik::DataModel {

// The observable value that holds one value of a capture kind (named by its description
// interface IInfo): a number, a private copy of a text, or an owned clone of a function or
// property value. It notifies its event (a P) after a store that changed the value under the
// kind's equality; the first store after construction always notifies.
template <class IInfo, class P = Core::CEventProvider>
using TValueHolder = Core::TValue<typename TCaptureKind<IInfo>::Value, P, typename TCaptureKind<IInfo>::Equals>;

} // namespace Zorvik::DataModel
