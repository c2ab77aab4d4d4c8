#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/CObjectInfo.h"
#include "Zorvik/DataModel/Objects/IConstProductInfo.h"

namespace Zorvik::Audio::DSP {

// Category numbers of a filter product.
enum FilterCategory {
    kCategoryEffect = 0,
    kCategoryInstrument = 1,
    kCategoryMIDIEffect = 2,
    kCategoryAnalysis = 3,
    kCategoryDynamics = 4,
    kCategoryEQ = 5,
    kCategoryFilter = 6,
    kCategoryDistortion = 7,
    kCategoryDelay = 8,
    kCategoryReverb = 9,
    kCategoryModulation = 10,
    kCategoryUtility = 11,
    kCategoryGenerator = 12,
    kCategoryUndefined = 13,
    kCategoryOther = 14
};

class IConstFilterProductInfo : public virtual DataModel::Objects::IConstProductInfo {
public:
    virtual int GetCategory() const = 0;
};

// The product description of a filter: its name is the product name and its comment the
// description. The changed event it hands out is its own, notified by its product setters;
// the object description's setters notify the description's event, which it does not hand out.
class CFilterProductInfo : public DataModel::CObjectInfo, public virtual IConstFilterProductInfo {
public:
    CFilterProductInfo(const char* manufacturer, const char* name, const char* version, const char* copyright,
                       const char* description, int category, const char* shortName = nullptr);
    explicit CFilterProductInfo(const IConstFilterProductInfo* other);
    CFilterProductInfo(const CFilterProductInfo& other);
    CFilterProductInfo& operator=(const CFilterProductInfo& other);

    const char* GetManufacturer() const override { return m_manufacturer.GetString(); }
    // The short name, or the name when there is none.
    const char* GetShortName() const override;
    const char* GetVersion() const override { return m_version.GetString(); }
    const char* GetCopyright() const override { return m_copyright.GetString(); }
    int GetCategory() const override { return m_category; }
    Core::IEventProvider* GetChangedEvent() override { return &m_productChanged; }

    // Each stores and notifies only on a change (texts compared exactly, null as empty).
    void SetManufacturer(const char* manufacturer);
    void SetVersion(const char* version);
    void SetCopyright(const char* copyright);
    void SetCategory(int category);

    // Texts and metadata without notifying, then each product field that differs (notified
    // one by one), then one more notification whatever changed.
    void CopyFrom(const IConstFilterProductInfo& other);
    using CObjectInfo::CopyFrom;

private:
    bool StoreText(Core::CCharString& field, const char* text);

    Core::CCharString m_manufacturer;
    Core::CCharString m_shortName;
    Core::CCharString m_version;
    Core::CCharString m_copyright;
    int m_category;
    Core::CEventProvider m_productChanged;
};

} // namespace Zorvik::Audio::DSP
