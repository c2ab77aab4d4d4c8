#include "ZorvikExt/VSTPlugin/VSTStateChunk.h"

#include "Zorvik/Serialization/CXmlDataObject.h"

#include <tinyxml2.h>

#include <cstring>

namespace ZorvikExt::VSTPlugin {

namespace Serialization = Zorvik::Serialization;

int WriteStateChunk(const Serialization::ISerialize& state, Zorvik::Core::CCharString& text)
{
    text.Clear();
    Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::Attributes);
    if (!state.SerializeTo(document))
        return 0;
    char* printed = nullptr;
    if (!document.SaveToText(&printed) || printed == nullptr) {
        delete[] printed;
        return 0;
    }
    text.Assign(printed);
    delete[] printed;
    return text.GetLength() + 1;
}

bool ReadStateChunk(const void* data, int size, Serialization::IDeSerialize& state)
{
    if (data == nullptr || size < 1)
        return false;
    // Hosts hand back what they were given, zero included, but a chunk cut short or padded
    // must neither lose its last character nor be read past its end.
    const char* text = static_cast<const char*>(data);
    const auto* zero = static_cast<const char*>(std::memchr(text, 0, static_cast<std::size_t>(size)));
    const std::size_t length = zero != nullptr ? static_cast<std::size_t>(zero - text) : static_cast<std::size_t>(size);
    if (length == 0)
        return false;
    // Only a document whose root is "Preset" is a state: reading anything else would reset
    // every value it does not carry.
    tinyxml2::XMLDocument check;
    if (check.Parse(text, length) != tinyxml2::XML_SUCCESS || check.RootElement() == nullptr ||
        std::strcmp(check.RootElement()->Name(), "Preset") != 0)
        return false;
    Serialization::CXmlDataObject document("Preset", Serialization::CXmlBaseDataObject::Attributes);
    if (!document.LoadFromText(text, length))
        return false;
    return state.DeSerializeFrom(document);
}

} // namespace ZorvikExt::VSTPlugin
