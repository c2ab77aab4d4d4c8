#pragma once

#include "Zorvik/Core/TIConnect.h"
#include "Zorvik/DataModel/Controls/CBaseParamViewer.h"

namespace Zorvik::DataModel::Controls {

// A parameter viewer that the skin builder connects by reference, for widgets that only show.
class CParamViewer : public CBaseParamViewer, public virtual Core::TIConnect<Objects::IConstCaptureParam> {
public:
    explicit CParamViewer(Objects::IConstCaptureParam* object = nullptr) : CBaseParamViewer(object) {}

    void Connect(Objects::IConstCaptureParam* object) override { SetCaptureObject(object); }
};

} // namespace Zorvik::DataModel::Controls
