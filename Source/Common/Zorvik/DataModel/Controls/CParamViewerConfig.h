#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Controls/IParamViewerConfig.h"

namespace Zorvik::DataModel::Controls {

// The value-to-position mapping of one parameter description (not owned). It follows the
// description's changes: the range is cached, and the positions count of a type with a natural
// count (integers, booleans) is reset to it. Counts derived from doubles (ranges, zooms,
// factors) are computed in double and saturated to the int32 range.
class CParamViewerConfig : public virtual IParamViewerConfig, public virtual Core::IDisconnect {
public:
    explicit CParamViewerConfig(Objects::IConstParamInfo* info = nullptr);
    CParamViewerConfig(const CParamViewerConfig&) = delete;
    CParamViewerConfig& operator=(const CParamViewerConfig&) = delete;
    ~CParamViewerConfig() override;

    // Follows a new description, then notifies config-changed and param-info-changed. Null
    // leaves the description: the cached range stays, and only param-info-changed is notified,
    // when there was one.
    void SetParamInfo(Objects::IConstParamInfo* info);
    // The same for a description the skin names by id, once the model is linked.
    void ConnectParamInfo(const Objects::IConstParamInfo& info);
    // -1 for reals and unknown types, 2 for booleans, max - min + 1 for integers.
    std::int32_t GetNaturalPositionsCount() const;

    const Objects::IConstParamInfo* GetParamInfo() const override { return m_paramInfo; }
    void SetResponseCurveFunctions(const Math::IFunction* first, const Math::IFunction* second) override;
    void SetResponseCurve(int curve) override;
    void SetLogScale(bool logScale) override;
    void SetUseParameterCurve(bool use) override;
    bool IsLogScale() const { return m_logScale; }
    bool IsParameterCurveUsed() const { return m_useParameterCurve; }
    void SetZoom(double zoom) override;
    double GetZoom() const override { return m_zoom; }
    void SetOffset(double offset) override;
    double GetOffset() const override { return m_offset; }
    void EnablePositionsZoom(bool enable) override;
    bool IsPositionsZoomEnabled() const override { return m_positionsZoomEnabled; }
    void SetPositionsZoomBaseFactor(std::int32_t factor) override;
    void SetMaxPositionsZoom(std::int32_t maximum) override;
    void SetPositionsCount(std::int32_t count) override;
    std::int32_t GetPositionsCount() const override { return m_positionsCount; }
    std::int32_t GetZoomedPositionsCount() const override;
    double GetVisiblePositionsCount() const override;
    void ResetPositionsCount() override;
    double GetDefaultPosition(bool clamp) const override;
    double GetMinPosition(bool clamp) const override;
    double GetMaxPosition(bool clamp) const override;
    double ValueToPosition(double value, bool clamp) const override;
    double PositionToValue(double position) const override;
    Core::IEventProvider* GetConfigChangedEvent() override { return &m_configChanged; }
    Core::IEventProvider* GetZoomChangedEvent() override { return &m_zoomChanged; }
    Core::IEventProvider* GetOffsetChangedEvent() override { return &m_offsetChanged; }
    Core::IEventProvider* GetParamInfoChangedEvent() override { return &m_paramInfoChanged; }

    void SetReversed(bool reversed) override;
    bool IsReversed() const override { return m_reversed; }
    Core::IEventProvider* GetReversedChangedEvent() override { return &m_reverseChanged; }

    // Leaves the description without an event.
    void Disconnect() override;

    // The factor by which the positions zoom refines the positions count, at least 1.
    double GetPositionsZoom() const;

    // Clamps a position into 0..1; not-a-number becomes 1.
    static double ClampPosition(double position);

protected:
    // Stores a count without an event, limited by the description's type.
    virtual void SetPositionsCountImpl(std::int32_t count);
    void NotifyConfigChanged() { m_configChanged.Notify(); }

private:
    void OnParamInfoChanged();
    double ValueToNorm(double value) const;
    double NormToValue(double norm) const;
    double QuantizeValue(double value) const;

    std::int32_t m_positionsCount = -1;
    bool m_reversed = false;
    bool m_logScale = false;
    Objects::IConstParamInfo* m_paramInfo = nullptr;
    Core::CEventProvider m_reverseChanged;
    Core::CEventProvider m_zoomChanged;
    Core::CEventProvider m_offsetChanged;
    Core::CEventProvider m_configChanged;
    Core::CEventProvider m_paramInfoChanged;
    const Math::IFunction* m_firstCurveFunction = nullptr;
    const Math::IFunction* m_secondCurveFunction = nullptr;
    double m_zoom = 1.0;
    double m_offset = 0.0;
    double m_positionsZoomBaseFactor = 1.0;
    double m_maxPositionsZoom = -1.0;
    double m_min = 0.0;
    double m_max = 0.0;
    double m_linearFactor = 0.0;
    double m_logFactor = 0.0;
    double m_rangeRatio = 1.0;
    double m_absoluteOffset = 0.0;
    double m_inverseZoom = 1.0;
    Core::TCommand<CParamViewerConfig, void> m_infoChangedCommand{this, &CParamViewerConfig::OnParamInfoChanged};
    bool m_positionsZoomEnabled = false;
    bool m_useParameterCurve = true;
};

} // namespace Zorvik::DataModel::Controls
