#pragma once

#include "Zorvik/DataModel/AppEngine/ModelPreparer.h"

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::AppEngine {

class ISkinModel;

// Fills the model from one model file (root element "MODEL") through a parser and a model
// factory made for the call: the preparer, when given, receives the factory and the path
// before anything is read; then the file is pre-parsed and loaded. False when either pass
// failed ("Fatal error: model parsing failed" is then in the log) or there is no model; the
// model keeps whatever was built into it.
bool LoadModelFile(const char* path, ISkinModel* model, Core::IMessageLog* log, ModelPreparer preparer);

} // namespace Zorvik::AppEngine
