/*
 * Reads a model's state from an XML file on construction, then listens to the model and writes the
 * file again on each state change. The model is held by reference and is used again in the
 * destructor, so it must still be alive then.
 */
#include "Zorvik/Audio/Plugin/CGlobalModelStateFile.h"

#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/Serialization/CXmlDataObject.h"

namespace Zorvik::Audio::Plugin {

CGlobalModelStateFile::CGlobalModelStateFile(AppEngine::ISkinModel& model, const char* path, const char* objectName)
    : m_model(model), m_path(path), m_objectName(objectName), m_stateChanged(this, &CGlobalModelStateFile::OnStateChanged)
{
    // A missing or unreadable file leaves the model's defaults.
    Serialization::CXmlDataObject stored("Global", Serialization::CXmlBaseDataObject::Attributes);
    if (stored.LoadFromFile(m_path.GetString())) {
        stored.ReadObject(m_objectName.GetString(), m_model);
    }
    // Listening begins only after the load, so changes made by reading the file do not cause it to
    // be written back.
    if (Core::IEventProvider* changed = m_model.GetStateChangedEvent()) {
        changed->AddListener(&m_stateChanged);
    }
}

CGlobalModelStateFile::~CGlobalModelStateFile()
{
    // The listener is a member of this object, so it must leave the event before it is destroyed.
    if (Core::IEventProvider* changed = m_model.GetStateChangedEvent()) {
        changed->RemoveListener(&m_stateChanged);
    }
}

bool CGlobalModelStateFile::OnStateChanged()
{
    m_dirty = true;
    Save();
    return true;
}

// Only a complete write replaces the file; a failed save keeps the previous one, silently.
void CGlobalModelStateFile::Save()
{
    if (!m_dirty) {
        return;
    }
    m_dirty = false;
    Serialization::CXmlDataObject document("Global", Serialization::CXmlBaseDataObject::Attributes);
    if (document.WriteObject(m_objectName.GetString(), m_model)) {
        document.SaveToFile(m_path.GetString());
    }
}

} // namespace Zorvik::Audio::Plugin
