#pragma once

#include "Zorvik/Serialization/IReadWriteDataStream.h"

#include <cstddef>
#include <cstdint>


namespace tinyxml2 {
class XMLElement;
}

namespace Zorvik::Serialization {

// A data stream over one element of an XML document. Values are texts: numbers in the
// classic locale, strings in UTF-8, blocks in Base64. The element belongs to its document.
class CXmlBaseDataObject : public virtual IReadWriteDataStream {
public:
    // Where values named N live; nested objects take their parent's mode.
    enum ValueMode : int {
        Attributes = 0,     // attribute N; an object is the child element N
        Elements = 1,       // child element N holding the text
        TypedElements = 2,  // child element named after the kind with the attribute name = N
    };

    CXmlBaseDataObject(tinyxml2::XMLElement* element, int valueMode, void* context, bool incremental);
    CXmlBaseDataObject(const CXmlBaseDataObject&) = delete;
    CXmlBaseDataObject& operator=(const CXmlBaseDataObject&) = delete;
    ~CXmlBaseDataObject() override;

    bool HasValue(const char* name) const;
    bool RemoveValue(const char* name);
    void RemoveAllValues();

    void SetContext(void* context) { m_context = context; }

    // IReadDataStream
    bool IsIncremental() const override;
    bool ReadObject(const char* name, IDeSerialize& object) const override;
    bool ReadData(const char* name, void** data, std::size_t* size) const override;
    bool ReadData(const char* name, void** data, int* size) const override;
    bool ReadString(const char* name, char** text) const override;
    bool ReadDouble(const char* name, double* value) const override;
    bool ReadFloat(const char* name, float* value) const override;
    bool ReadInt64(const char* name, std::int64_t* value) const override;
    bool ReadInt32(const char* name, int* value) const override;
    bool ReadBool(const char* name, bool* value) const override;
    bool ReadDataTo(const char* name, void* buffer, std::size_t* size) const override;
    void* GetContext() const override;

    // IWriteDataStream: a name that would not read back as an XML name (modes 0 and 1)
    // fails the write and changes nothing.
    bool WriteObject(const char* name, const ISerialize& object) override;
    bool WriteData(const char* name, const void* data, std::size_t size) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteInt64(const char* name, const std::int64_t& value) override;
    bool WriteInt32(const char* name, const int& value) override;
    bool WriteBool(const char* name, const bool& value) override;

protected:
    tinyxml2::XMLElement* GetElement() const { return m_element; }
    int GetValueMode() const { return m_valueMode; }
    void SetElement(tinyxml2::XMLElement* element) { m_element = element; }

private:
    tinyxml2::XMLElement* FindValueElement(const char* name) const;
    const char* FindValueText(const char* name) const;
    bool CanWrite(const char* name, bool needsElement) const;
    bool WriteText(const char* name, const char* kindElement, const char* text);
    template <typename T> bool ReadNumber(const char* name, T* value) const;
    template <typename T> bool WriteNumber(const char* name, const char* kindElement, const T& value);

    tinyxml2::XMLElement* m_element;
    int m_valueMode;
    void* m_context;
    bool m_incremental;
};

} // namespace Zorvik::Serialization
