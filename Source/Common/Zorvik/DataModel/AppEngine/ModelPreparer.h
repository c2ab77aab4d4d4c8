#pragma once

namespace Zorvik::AppEngine {

class ICustomAppModel;

// Called with a model factory and the model file's path (as given to the load) before the file
// is read: the caller adds its action types and defines there.
using ModelPreparer = void (*)(ICustomAppModel* model, const char* modelFilePath);

} // namespace Zorvik::AppEngine
