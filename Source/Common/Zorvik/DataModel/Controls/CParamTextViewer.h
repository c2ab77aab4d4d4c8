#pragma once

#include "Zorvik/Core/TIConnect.h"
#include "Zorvik/DataModel/Controls/CBaseParamTextViewer.h"

namespace Zorvik::DataModel::Controls {

// A text viewer that the skin builder connects by reference.
class CParamTextViewer : public CBaseParamTextViewer,
                         public virtual Core::TIConnect<Objects::IConstCaptureParam> {
public:
    explicit CParamTextViewer(Objects::IConstCaptureParam* object = nullptr) : CBaseParamTextViewer(object) {}

    void Connect(Objects::IConstCaptureParam* object) override { SetCaptureObject(object); }
};

} // namespace Zorvik::DataModel::Controls
