#pragma once

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/TIConnect.h"
#include "Zorvik/DataModel/Controls/CBaseStringViewer.h"

namespace Zorvik::DataModel::Controls {

// A string viewer that the skin builder connects by reference and disconnects.
class CStringViewer : public CBaseStringViewer,
                      public virtual Core::TIConnect<Objects::IConstCaptureString>,
                      public virtual Core::IDisconnect {
public:
    explicit CStringViewer(Objects::IConstCaptureString* object = nullptr) : CBaseStringViewer(object) {}

    void Connect(Objects::IConstCaptureString* object) override { SetCaptureObject(object); }
    void Disconnect() override { SetCaptureObject(nullptr); }
};

} // namespace Zorvik::DataModel::Controls
