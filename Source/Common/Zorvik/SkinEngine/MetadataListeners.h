#pragma once

namespace Zorvik::Core {
class ICommand;
}
namespace Zorvik::DataModel {
class IConstObjectInfo;
}

namespace Zorvik::AppEngine {

class ISkinModel;

// Attaches the commands to the value-changed event of every stored value of the description's
// metadata, nested descriptions included. The connections belong to the model and end when it
// disconnects; the metadata must outlive the model.
void ConnectMetadataListeners(ISkinModel& model, const DataModel::IConstObjectInfo& info, Core::ICommand* first,
                              Core::ICommand* second);

} // namespace Zorvik::AppEngine
