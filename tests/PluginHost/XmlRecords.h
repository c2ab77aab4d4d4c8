/*
 * Turns an object's state into XML text and back, both ways through a fresh CXmlDataObject made
 * with the same arguments.
 */
#pragma once

#include "Zorvik/Serialization/CXmlDataObject.h"
#include "Zorvik/Serialization/ISerializable.h"

#include <memory>
#include <string>

namespace PluginHostTests {

// An object's record as XML text, and read back from one.
inline std::string TextOf(const Zorvik::Serialization::ISerialize& object)
{
    Zorvik::Serialization::CXmlDataObject xml("State", 0);
    object.SerializeTo(xml);
    char* text = nullptr;
    xml.SaveToText(&text);
    // Frees the array SaveToText allocated, once the return has copied it into the string.
    const std::unique_ptr<char[]> owned(text);
    return text != nullptr ? text : "";
}

inline bool ReadText(Zorvik::Serialization::IDeSerialize& object, const std::string& text)
{
    Zorvik::Serialization::CXmlDataObject xml("State", 0);
    // Text that does not parse leaves the object untouched.
    return xml.LoadFromText(text.c_str(), text.size()) && object.DeSerializeFrom(xml);
}

} // namespace PluginHostTests
