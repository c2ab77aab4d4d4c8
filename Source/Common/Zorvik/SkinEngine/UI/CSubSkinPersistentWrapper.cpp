/*
 * Keeps a cached record in step with a live sub-skin, in both directions. GetValue fetches source
 * and kind on each read, but saves the model state only when it is marked stale. SetValue pushes a
 * record into the sub-skin and raises m_applying meanwhile, so that state changes it causes are
 * neither marked nor announced.
 */
#include "Zorvik/SkinEngine/UI/CSubSkinPersistentWrapper.h"

#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CGUISubSkinLightWidget.h"

namespace Zorvik::AppEngine {

CSubSkinPersistentWrapper::CSubSkinPersistentWrapper(CGUISubSkinLightWidget& subSkin) : m_subSkin(subSkin)
{
    m_subSkin.GetSourceChangedEvent()->AddListener(&m_sourceListener);
    m_subSkin.GetTextChangedEvent()->AddListener(&m_sourceListener);
    m_subSkin.GetModel().GetStateChangedEvent()->AddListener(&m_stateListener);
    BindState();
}

CSubSkinPersistentWrapper::~CSubSkinPersistentWrapper() { Disconnect(); }

void CSubSkinPersistentWrapper::BindState()
{
    // Has to run again whenever m_value is replaced, since a new record brings its own state
    // object.
    m_value->GetState().SetCustomPropertyInitFactory(m_subSkin.GetModel().GetCustomPropertyInitFactory());
}

const DataModel::Objects::IDynamicPropertyValue& CSubSkinPersistentWrapper::GetValue() const
{
    if (m_stateDirty) {
        m_subSkin.SaveState(m_value->GetState());
        m_stateDirty = false;
    }
    m_value->SetSource(m_subSkin.GetSource());
    m_value->SetSourceType(m_subSkin.IsInline() ? CGUISubSkinLightWidget::kText : CGUISubSkinLightWidget::kFile);
    return *m_value;
}

void CSubSkinPersistentWrapper::SetValue(const DataModel::Objects::IDynamicPropertyValue& value)
{
    m_applying = true;
    if (const auto* data = static_cast<const CSubSkinPersistentData*>(value.GetInterface(CSubSkinPersistentData::ClassGUID))) {
        // The copy is complete before the old record goes, so the reference returned by GetValue
        // can itself be passed in.
        m_value = std::make_unique<CSubSkinPersistentData>(*data);
    } else {
        m_value->SetSource(m_subSkin.GetSource());
        m_value->SetSourceType(CGUISubSkinLightWidget::kFile);
        m_value->GetState().Clear();
    }
    BindState();
    // The record already holds the state to be shown, so the next read need not save it from the
    // sub-skin.
    m_stateDirty = false;
    m_subSkin.SetSource(m_value->GetSource(), m_value->GetSourceType(), &m_value->GetState());
    m_applying = false;
}

// Needs no stale mark, because GetValue fetches source and kind afresh each time.
void CSubSkinPersistentWrapper::OnSourceChanged()
{
    m_valueChanged.Notify();
}

void CSubSkinPersistentWrapper::OnStateChanged()
{
    if (m_applying)
        return;
    m_stateDirty = true;
    m_valueChanged.Notify();
}

void CSubSkinPersistentWrapper::BeginCapture()
{
    if (m_captured)
        return;
    m_captured = true;
    m_beginCapture.Notify();
}

void CSubSkinPersistentWrapper::EndCapture()
{
    if (!m_captured)
        return;
    m_captured = false;
    m_endCapture.Notify();
}

void CSubSkinPersistentWrapper::Disconnect()
{
    // Lets the destructor follow an explicit Disconnect without removing the listeners twice.
    if (!m_listening)
        return;
    m_listening = false;
    m_subSkin.GetSourceChangedEvent()->RemoveListener(&m_sourceListener);
    m_subSkin.GetTextChangedEvent()->RemoveListener(&m_sourceListener);
    m_subSkin.GetModel().GetStateChangedEvent()->RemoveListener(&m_stateListener);
}

} // namespace Zorvik::AppEngine
