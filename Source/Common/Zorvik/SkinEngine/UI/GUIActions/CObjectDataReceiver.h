#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/GUI/IClipboardDataProvider.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectDataFormat.h"

namespace Zorvik::AppEngine::GUIActions {

// Takes data of a model object's format from a clipboard (or a drop) into the object. With an
// empty applicative type it takes data of the object's data type whatever its applicative
// type, though it only reports data available whose format has an empty one.
class CObjectDataReceiver : public virtual GUI::IClipboardDataReceiver, public virtual Core::IDisconnect {
public:
    // Context and applicative type first: SetObject builds the format name from them.
    CObjectDataFormat& GetFormat() { return m_format; }
    void SetObject(Runtime::IDynamicObject* object) { m_format.SetObject(object); }
    // The model's "alive" parameter, 0 while data is read; not owned, may be null.
    void SetAliveParam(DataModel::Objects::ICaptureParam* alive) { m_aliveParam = alive; }

    Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() override
    {
        return m_format.BuildTypesIterator();
    }
    bool IsDataAvailable(System::IClipboard& clipboard) override;
    // False without an object, without data of its format, or when the data cannot be read;
    // the object then keeps its value.
    bool LoadData(System::IClipboard& clipboard) override;
    // Forgets the object; the "alive" parameter stays.
    void Disconnect() override { m_format.ForgetObject(); }

private:
    CObjectDataFormat m_format;
    DataModel::Objects::ICaptureParam* m_aliveParam = nullptr;
};

} // namespace Zorvik::AppEngine::GUIActions
