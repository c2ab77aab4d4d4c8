/*
 * Walks the names of a description's metadata and hooks up to two commands onto the value-changed
 * event of its stored values, then descends into nested descriptions. Each hooked item is wrapped
 * in an object handed to the model, which keeps the item and its listeners together until the
 * model lets go.
 */
#include "Zorvik/SkinEngine/MetadataListeners.h"

#include "Zorvik/Core/IValueChangedEventProvider.h"
#include "Zorvik/CoreUtilities/CCallbackHelper.h"
#include "Zorvik/DataModel/IConstObjectInfo.h"
#include "Zorvik/DataModel/TMetadataItem.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"
#include "Zorvik/Serialization/IValueSerializable.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"

#include <memory>
#include <vector>

namespace Zorvik::AppEngine {

namespace {

// One metadata item held for the model's lifetime with the listeners on its event; the
// listeners go before the item is given back.
class CMetadataItemListeners : public virtual Core::IDisconnect {
public:
    // An item without a value-changed event leaves m_item empty and no guards are made; HasItem
    // then tells the caller to drop this object.
    CMetadataItemListeners(const Runtime::INamedObjectsFactory* metadata, const char* name, Core::ICommand* first,
                           Core::ICommand* second)
        : m_item(metadata, name)
    {
        for (Core::ICommand* command : {first, second}) {
            if (command != nullptr && m_item)
                m_guards.push_back(std::make_unique<CoreUtilities::CCallbackHelper>(m_item->GetValueChangedEvent(), command));
        }
    }
    ~CMetadataItemListeners() override { Disconnect(); }

    // Ends the callbacks but keeps the item, which is released only with this object. A second
    // call, such as the destructor's, finds an empty list and does nothing.
    void Disconnect() override { m_guards.clear(); }
    bool HasItem() const { return static_cast<bool>(m_item); }

private:
    DataModel::TMetadataItem<Core::IValueChangedEventProvider> m_item;
    std::vector<std::unique_ptr<CoreUtilities::CCallbackHelper>> m_guards;
};

} // namespace

void ConnectMetadataListeners(ISkinModel& model, const DataModel::IConstObjectInfo& info, Core::ICommand* first,
                              Core::ICommand* second)
{
    const Runtime::INamedObjectsFactory* metadata = info.GetMetadata();
    if (metadata == nullptr || (first == nullptr && second == nullptr))
        return;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(metadata->BuildNamesIterator());
    if (names == nullptr)
        return;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
        const char* name = names->GetValue();
        // Only stored values are followed; the item asked for is given back at once.
        if (!DataModel::TMetadataItem<Serialization::IValueSerializable>(metadata, name))
            continue;
        auto listeners = std::make_unique<CMetadataItemListeners>(metadata, name, first, second);
        // Ownership is released only for a useful wrapper; otherwise the unique_ptr deletes it at
        // the end of this pass.
        if (listeners->HasItem())
            model.AddDisconnectable(listeners.release(), true);
        // Checked whether or not the item had an event, since a description may hold followed
        // values without changing itself. The recursion stops at a description without metadata.
        if (DataModel::TMetadataItem<DataModel::IConstObjectInfo> nested{metadata, name})
            ConnectMetadataListeners(model, *nested.Get(), first, second);
    }
}

} // namespace Zorvik::AppEngine
