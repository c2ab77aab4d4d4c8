#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CCustomPropertyInfo.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TIConstCaptureObject.h"
#include "Zorvik/SkinEngine/UI/CSubSkinPersistentData.h"

#include <memory>

namespace Zorvik::AppEngine {

class CGUISubSkinLightWidget;

// The custom property of a persistent sub-skin in the enclosing model: its value is what the
// sub-skin shows (source, kind and its model's state, taken only when that state changed), and
// writing a value makes the sub-skin show it: it reloads only for another source, and applies
// the state. A change of source, of skin text or of the sub-skin's model's state is a change of
// the value.
class CSubSkinPersistentWrapper
    : public virtual DataModel::TICaptureObjectWrapper<const DataModel::Objects::IDynamicPropertyValue&,
                                                       DataModel::Objects::IConstCustomPropertyInfo> {
public:
    // The sub-skin is not owned and outlives the wrapper.
    explicit CSubSkinPersistentWrapper(CGUISubSkinLightWidget& subSkin);
    CSubSkinPersistentWrapper(const CSubSkinPersistentWrapper&) = delete;
    CSubSkinPersistentWrapper& operator=(const CSubSkinPersistentWrapper&) = delete;
    ~CSubSkinPersistentWrapper() override;

    const DataModel::Objects::IDynamicPropertyValue& GetValue() const override;
    // A value of another class keeps the sub-skin's source, as a file, with an empty state.
    void SetValue(const DataModel::Objects::IDynamicPropertyValue& value) override;
    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }

    const DataModel::Objects::IConstCustomPropertyInfo& GetInfo() const override { return m_description; }
    DataModel::Objects::IConstCustomPropertyInfo& GetInfo() override { return m_description; }
    // Filled by the element: name, comment, lock and persistence settings.
    DataModel::Objects::CCustomPropertyInfo& GetDescription() { return m_description; }

    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    bool IsCaptured() const override { return m_captured; }
    void BeginCapture() override;
    void EndCapture() override;

    void Disconnect() override;

private:
    void OnSourceChanged();
    void OnStateChanged();
    void BindState();

    DataModel::Objects::CCustomPropertyInfo m_description;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_beginCapture;
    Core::CEventProvider m_endCapture;
    CGUISubSkinLightWidget& m_subSkin;
    Core::TCommand<CSubSkinPersistentWrapper, void> m_sourceListener{this, &CSubSkinPersistentWrapper::OnSourceChanged};
    Core::TCommand<CSubSkinPersistentWrapper, void> m_stateListener{this, &CSubSkinPersistentWrapper::OnStateChanged};
    bool m_listening = true;
    // Replaced by a value written; its content is refreshed when read.
    std::unique_ptr<CSubSkinPersistentData> m_value = std::make_unique<CSubSkinPersistentData>();
    mutable bool m_stateDirty = true;
    bool m_applying = false;
    bool m_captured = false;
};

} // namespace Zorvik::AppEngine
