#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/GUI/IClipboardDataProvider.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CObjectDataFormat.h"

namespace Zorvik::AppEngine {

// Offers one model object's value and metadata on a clipboard (or in a drag) under the object's
// own format (GUIActions::CObjectDataFormat), as the clipboard document "ClipboardData".
class CObjectDataProvider : public virtual GUI::IClipboardDataProvider, public virtual Core::IDisconnect {
public:
    // Context and applicative type first: SetObject builds the format name from them.
    GUIActions::CObjectDataFormat& GetFormat() { return m_format; }
    void SetObject(Runtime::IDynamicObject* object) { m_format.SetObject(object); }

    Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() override
    {
        return m_format.BuildTypesIterator();
    }
    // False without an object or for a type other than the format name (null: that name).
    bool SaveDataForType(System::IClipboard& clipboard, const char* type) const override;
    void Disconnect() override { m_format.ForgetObject(); }

private:
    GUIActions::CObjectDataFormat m_format;
};

} // namespace Zorvik::AppEngine
