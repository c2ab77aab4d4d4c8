#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IVoid.h"
#include "Zorvik/Core/TCommand.h"

namespace Zorvik::AppEngine {
class ISkinModel;
}

namespace Zorvik::Audio::Plugin {

// Keeps a global model's state on disk: read into the model when created, saved at once on
// every change of that state. The model owns it and destroys it with itself.
class CGlobalModelStateFile : public virtual Core::IDestroy {
public:
    // The file holds the root "Global" with the model's state as the object objectName.
    CGlobalModelStateFile(AppEngine::ISkinModel& model, const char* path, const char* objectName);
    CGlobalModelStateFile(const CGlobalModelStateFile&) = delete;
    CGlobalModelStateFile& operator=(const CGlobalModelStateFile&) = delete;
    ~CGlobalModelStateFile() override;

private:
    bool OnStateChanged();
    void Save();

    AppEngine::ISkinModel& m_model;
    Core::CCharString m_path;
    Core::CCharString m_objectName;
    bool m_dirty = false;
    Core::TCommand<CGlobalModelStateFile> m_stateChanged;
};

} // namespace Zorvik::Audio::Plugin
