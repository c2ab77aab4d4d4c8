#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CParamDataToText.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TBaseCaptureObjectLink.h"

namespace Zorvik::DataModel::Objects {

// Keeps a text showing a parameter's value: the parameter's own text of the value followed
// by a blank and its unit. A change of the parameter's description or of the formatter
// rewrites the text at once, whether or not the link is enabled or paused.
class CCaptureParamToStringLink : public TBaseCaptureObjectLink<IConstCaptureParam, ICaptureString> {
public:
    CCaptureParamToStringLink(IConstCaptureParam* source = nullptr, ICaptureString* target = nullptr);
    ~CCaptureParamToStringLink() override;

    CParamDataToText& GetFormatter() { return m_formatter; }

protected:
    void Update() override;
    void OnSourceChanging() override;
    void OnSourceChanged() override;

private:
    // Gives the formatter the source's description, or a plain real one without a source.
    void RefreshFormatter();
    void OnFormatterChanged();

    CParamDataToText m_formatter;
    Core::TCommand<CCaptureParamToStringLink, void> m_formatterListener;
    Core::TCommand<CCaptureParamToStringLink, void> m_sourceInfoListener;
};

} // namespace Zorvik::DataModel::Objects
