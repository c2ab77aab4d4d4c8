#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/Serialization/IObjectClipboard.h"
#include "Zorvik/System/IClipboard.h"

#include <functional>
#include <memory>

namespace Zorvik::Serialization {

// Objects on a clipboard as compact XML text (root "ClipboardData", its values in "Data", the
// class GUID of typed copies in "DataType") under the format
// "_TarnwickAudio_-[" + name + "]-" + data type. Every query reads the clipboard again.
class CObjectClipboard : public virtual IObjectClipboard {
public:
    explicit CObjectClipboard(System::IClipboard* clipboard);
    CObjectClipboard(const CObjectClipboard&) = delete;
    CObjectClipboard& operator=(const CObjectClipboard&) = delete;
    ~CObjectClipboard() override = default;

    // The context of the XML data objects it makes.
    void SetContext(void* context) { m_context = context; }

    bool Clear() override;
    bool CopyObject(const ISerialize& object, const char* dataType, const char* name) override;
    bool CopyTypedObject(const ITypeSerializable& object, const char* dataType, const char* name) override;
    bool IsObjectAvailable(const char* dataType, const char* name) override;
    bool CanPasteNewObject(const char* interfaceGuid, const char* name) override;
    bool PasteObject(IDeSerialize& object, const char* dataType, const char* name) override;
    void* PasteNewObject(const char* interfaceGuid, const char* name) override;

    static void BuildFormatName(const char* dataType, const char* name, Core::CCharString& formatName);

private:
    // Calls `visit` (format name, its data type) for every object format of that context name
    // (any for null), in the clipboard's order, until it answers true; answers whether it did.
    bool FindFormat(const char* name, const std::function<bool(const char*, const char*)>& visit);
    // The first object format of that context name whose data type serves dataType (any for null).
    bool FindFirstFormat(const char* dataType, const char* name, Core::CCharString& formatName);
    bool Copy(const ISerialize& object, const char* classGuid, const char* dataType, const char* name);
    // The clipboard data of the format parsed; null when missing or not XML.
    std::unique_ptr<CXmlDataObject> ReadFormat(const char* formatName);

    System::IClipboard* m_clipboard;
    void* m_context = nullptr;
};

} // namespace Zorvik::Serialization
