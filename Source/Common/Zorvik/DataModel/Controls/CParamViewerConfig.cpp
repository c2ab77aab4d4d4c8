/*
 * Maps parameter values to widget positions and back. A value is first normalised to 0..1 by the
 * log scale, the description's own mapper or a straight line, then passes the second curve,
 * reversal, snapping and the zoom window; the way back undoes these steps in the opposite order
 * with the first curve. Range factors and the window offset are cached, so they are recomputed
 * whenever the description, zoom or offset changes. Setters that change the mapping notify
 * config-changed once the new state is complete.
 */
#include "Zorvik/DataModel/Controls/CParamViewerConfig.h"

#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/DataModel/Objects/IParamPositionMapper.h"
#include "Zorvik/DataModel/Objects/ResponseCurveFunctions.h"
#include "Zorvik/Math/IFunction.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zorvik::DataModel::Controls {

namespace {

// The type whose values are left unrounded and whose positions count is free. Type 1 is rounded to
// integers, and types 0 and 3 take only the two ends of the range.
constexpr int kRealType = 2;
// The response curve whose two functions are the identity.
constexpr int kLinearResponseCurve = 6;

// Truncates towards zero into the int32 range; not-a-number gives nanResult.
std::int32_t SaturateToInt32(double value, std::int32_t nanResult)
{
    // Not-a-number would fail both comparisons below and reach the cast, which is undefined for
    // it, as it is for values outside the range.
    if (std::isnan(value))
        return nanResult;
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The nearest of n evenly spaced positions over 0..1 (n > 1).
double SnapToPositions(double norm, double n)
{
    // With 5 positions, 0.3 gives trunc(4 * 0.3 + 0.5) = 1, and so 0.25.
    return std::trunc((n - 1.0) * norm + 0.5) / (n - 1.0);
}

} // namespace

CParamViewerConfig::CParamViewerConfig(Objects::IConstParamInfo* info)
{
    Math::IFunction* first = nullptr;
    Math::IFunction* second = nullptr;
    Objects::GetResponseCurveFunctions(kLinearResponseCurve, first, second);
    m_firstCurveFunction = first;
    m_secondCurveFunction = second;
    SetParamInfo(info);
}

CParamViewerConfig::~CParamViewerConfig()
{
    // The description is not owned and may live on, so it must not keep a listener that points
    // into this object.
    CParamViewerConfig::Disconnect();
}

// The description only reads through the pointer: its interface is read-only, and its events
// are what the pointer is kept for.
void CParamViewerConfig::ConnectParamInfo(const Objects::IConstParamInfo& info)
{
    SetParamInfo(const_cast<Objects::IConstParamInfo*>(&info));
}

void CParamViewerConfig::SetParamInfo(Objects::IConstParamInfo* info)
{
    const bool hadInfo = m_paramInfo != nullptr;
    // Must use the old pointer, before it is overwritten. Setting the same description again thus
    // still leaves a single registration.
    if (hadInfo)
        m_paramInfo->GetChangedEvent()->RemoveListener(&m_infoChangedCommand);
    m_paramInfo = info;
    if (info == nullptr) {
        // Whoever follows the description through this object lets go of its parameter now,
        // which may go next (a skin disconnects its controls before it clears its model).
        if (hadInfo)
            m_paramInfoChanged.Notify();
        return;
    }
    info->GetChangedEvent()->AddListener(&m_infoChangedCommand);
    // The event only reports later changes, so the cache is filled here by hand, before param-info
    // listeners can ask for positions.
    OnParamInfoChanged();
    m_paramInfoChanged.Notify();
}

void CParamViewerConfig::Disconnect()
{
    if (m_paramInfo != nullptr)
        m_paramInfo->GetChangedEvent()->RemoveListener(&m_infoChangedCommand);
    m_paramInfo = nullptr;
}

std::int32_t CParamViewerConfig::GetNaturalPositionsCount() const
{
    if (m_paramInfo == nullptr)
        return -1;
    switch (m_paramInfo->GetType()) {
    case 1:
        // A range of 0 to 127 has 128 positions.
        return SaturateToInt32(std::trunc(m_paramInfo->GetMax() - m_paramInfo->GetMin() + 1.0), -1);
    case 0:
    case 3:
        return 2;
    default:
        return -1;
    }
}

void CParamViewerConfig::OnParamInfoChanged()
{
    // A count set for a type with a natural count gives way to it; a real keeps its own.
    const std::int32_t natural = GetNaturalPositionsCount();
    const std::int32_t count = m_positionsCount == -1 || natural != -1 ? natural : m_positionsCount;
    // Stored without an event, because config-changed follows below, when the range factors are up
    // to date as well.
    SetPositionsCountImpl(count);
    if (m_paramInfo != nullptr) {
        m_min = m_paramInfo->GetMin();
        m_max = m_paramInfo->GetMax();
    }
    // An empty range gets factor 0, so each finite value maps to 0 instead of dividing by zero.
    m_linearFactor = m_max - m_min != 0.0 ? 1.0 / (m_max - m_min) : 0.0;
    m_logFactor = 0.0;
    // A log scale needs a minimum other than zero, and a ratio of 1 would divide by ln 1 = 0. For
    // 20 to 20000 the ratio is 1000, so 200 maps to ln 10 / ln 1000, a third of the way. With a
    // zero minimum the old ratio stays, but the mappings do not read it then.
    if (m_min != 0.0) {
        m_rangeRatio = m_max / m_min;
        if (m_rangeRatio != 1.0)
            m_logFactor = 1.0 / std::log(m_rangeRatio);
    }
    m_configChanged.Notify();
}

// The first function is used from position to value, the second from value to position, so they
// should be inverses of each other for a round trip to hold. Null stands for the identity in its
// direction.
void CParamViewerConfig::SetResponseCurveFunctions(const Math::IFunction* first, const Math::IFunction* second)
{
    m_firstCurveFunction = first;
    m_secondCurveFunction = second;
    m_configChanged.Notify();
}

void CParamViewerConfig::SetResponseCurve(int curve)
{
    Math::IFunction* first = nullptr;
    Math::IFunction* second = nullptr;
    Objects::GetResponseCurveFunctions(static_cast<unsigned int>(curve), first, second);
    SetResponseCurveFunctions(first, second);
}

void CParamViewerConfig::SetLogScale(bool logScale)
{
    if (logScale == m_logScale)
        return;
    m_logScale = logScale;
    m_configChanged.Notify();
}

void CParamViewerConfig::SetUseParameterCurve(bool use)
{
    if (use == m_useParameterCurve)
        return;
    m_useParameterCurve = use;
    m_configChanged.Notify();
}

void CParamViewerConfig::SetZoom(double zoom)
{
    // The given value is compared before the lower bound applies, so 0.5 notifies each time.
    // An infinite zoom has no window (its offset would be infinite or not a number).
    if (!std::isfinite(zoom) || zoom == m_zoom)
        return;
    // A zoom below 1 is stored as 1, which also keeps the reciprocal finite.
    m_zoom = std::max(zoom, 1.0);
    m_inverseZoom = 1.0 / m_zoom;
    // The offset runs from 0, the window at the start of the range, to 1, the window at its end.
    // Zoom 4 with offset 0.5 gives 1.5, so the window shows 0.375 to 0.625 of the range.
    m_absoluteOffset = (m_zoom - 1.0) * m_offset;
    m_zoomChanged.Notify();
    m_configChanged.Notify();
}

void CParamViewerConfig::SetOffset(double offset)
{
    if (!std::isfinite(offset) || offset == m_offset)
        return;
    m_offset = offset;
    // Depends on zoom and offset alike, so both setters recompute it.
    m_absoluteOffset = (m_zoom - 1.0) * m_offset;
    m_offsetChanged.Notify();
    m_configChanged.Notify();
}

void CParamViewerConfig::EnablePositionsZoom(bool enable)
{
    if (enable == m_positionsZoomEnabled)
        return;
    m_positionsZoomEnabled = enable;
    m_configChanged.Notify();
}

// A factor of 1 or less makes the positions zoom follow whole zoom steps instead of powers.
void CParamViewerConfig::SetPositionsZoomBaseFactor(std::int32_t factor)
{
    if (static_cast<double>(factor) == m_positionsZoomBaseFactor)
        return;
    m_positionsZoomBaseFactor = factor;
    m_configChanged.Notify();
}

// -1 means no limit.
void CParamViewerConfig::SetMaxPositionsZoom(std::int32_t maximum)
{
    if (static_cast<double>(maximum) == m_maxPositionsZoom)
        return;
    m_maxPositionsZoom = maximum;
    m_configChanged.Notify();
}

void CParamViewerConfig::SetPositionsCountImpl(std::int32_t count)
{
    // Types other than real cannot have more positions than their natural count, and a negative
    // count asks for that count. With 128 natural positions, 200 becomes 128 while 64 is kept.
    if (m_paramInfo != nullptr && m_paramInfo->GetType() != kRealType) {
        const std::int32_t natural = GetNaturalPositionsCount();
        if (count > natural || count < 0)
            count = natural;
    }
    if (count == m_positionsCount)
        return;
    if (count == 0)
        count = 1;
    else if (count < 0)
        count = -1;
    m_positionsCount = count;
}

void CParamViewerConfig::SetPositionsCount(std::int32_t count)
{
    const std::int32_t old = m_positionsCount;
    SetPositionsCountImpl(count);
    // Compares what was stored, not what was asked for, as the limit may have led back to the old
    // count.
    if (m_positionsCount != old)
        m_configChanged.Notify();
}

void CParamViewerConfig::ResetPositionsCount()
{
    SetPositionsCount(GetNaturalPositionsCount());
}

double CParamViewerConfig::GetPositionsZoom() const
{
    if (!m_positionsZoomEnabled || m_zoom < 1.0)
        return 1.0;
    double factor;
    const double base = m_positionsZoomBaseFactor;
    // At zoom 5, base 2 gives 4, while base 1 gives 5.
    if (base > 1.0) {
        // The largest power of the base within the zoom; the logarithms' quotient may fall
        // just short of a whole number (ln 8 / ln 2), so the next power is tried as well.
        double exponent = std::floor(std::log(m_zoom) / std::log(base));
        if (std::pow(base, exponent + 1.0) <= m_zoom)
            exponent += 1.0;
        factor = std::pow(base, exponent);
    } else
        factor = std::floor(m_zoom);
    if (m_maxPositionsZoom != -1.0 && factor > m_maxPositionsZoom)
        factor = m_maxPositionsZoom;
    // Keeps a small maximum, such as 0, from coarsening the positions.
    return std::max(factor, 1.0);
}

std::int32_t CParamViewerConfig::GetZoomedPositionsCount() const
{
    if (m_positionsCount <= 0)
        return m_positionsCount;
    // Multiplies the intervals, so the unzoomed positions stay on the finer grid: 11 positions at
    // factor 4 become 41.
    return SaturateToInt32((m_positionsCount - 1.0) * std::trunc(GetPositionsZoom()) + 1.0, m_positionsCount);
}

double CParamViewerConfig::GetVisiblePositionsCount() const
{
    if (m_positionsCount <= 0)
        return m_positionsCount;
    // The zoomed intervals that fit in the window, plus one. With 11 positions, zoom 5 and a
    // positions zoom of 4 this is 10 * 4 / 5 + 1 = 9.
    return (m_positionsCount - 1.0) * GetPositionsZoom() * m_inverseZoom + 1.0;
}

double CParamViewerConfig::GetDefaultPosition(bool clamp) const
{
    return m_paramInfo != nullptr ? ValueToPosition(m_paramInfo->GetDefaultValue(), clamp) : 0.0;
}

double CParamViewerConfig::GetMinPosition(bool clamp) const
{
    if (m_paramInfo == nullptr)
        return 0.0;
    // When reversed, the largest value lies at the low end, so the ends are swapped to keep this
    // the lower position.
    return ValueToPosition(m_reversed ? m_paramInfo->GetMax() : m_paramInfo->GetMin(), clamp);
}

double CParamViewerConfig::GetMaxPosition(bool clamp) const
{
    if (m_paramInfo == nullptr)
        return 0.0;
    return ValueToPosition(m_reversed ? m_paramInfo->GetMin() : m_paramInfo->GetMax(), clamp);
}

double CParamViewerConfig::ClampPosition(double position)
{
    // Needs its own test, since the std::min and std::max calls below would pass not-a-number
    // through.
    if (std::isnan(position))
        return 1.0;
    return std::max(std::min(position, 1.0), 0.0);
}

double CParamViewerConfig::ValueToNorm(double value) const
{
    // The log scale takes precedence over the description's mapper, and the mapper over the
    // straight line. NormToValue must choose in the same order to remain the inverse.
    if (m_logScale)
        return m_min == 0.0 ? 0.0 : std::log(value / m_min) * m_logFactor;
    if (m_paramInfo != nullptr && m_useParameterCurve && m_paramInfo->GetPositionMapper() != nullptr)
        return m_paramInfo->GetPositionMapper()->ValueToPosition(value);
    return (value - m_min) * m_linearFactor;
}

double CParamViewerConfig::NormToValue(double norm) const
{
    if (m_logScale)
        return m_min == 0.0 ? m_min : std::pow(m_rangeRatio, norm) * m_min;
    if (m_paramInfo != nullptr && m_useParameterCurve && m_paramInfo->GetPositionMapper() != nullptr)
        return m_paramInfo->GetPositionMapper()->PositionToValue(norm);
    return m_min + (m_max - m_min) * norm;
}

double CParamViewerConfig::QuantizeValue(double value) const
{
    // Relies on the caller having checked for a description, as PositionToValue does.
    const int type = m_paramInfo->GetType();
    if (type == kRealType)
        return value;
    // Two-state types switch above the middle of the range; exactly halfway still gives the
    // minimum.
    if (type == 0 || type == 3)
        return value - m_min > (m_max - m_min) * 0.5 ? m_max : m_min;
    // Integers round half away from zero into the int32 range.
    return SaturateToInt32(value > 0.0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5), 0);
}

double CParamViewerConfig::ValueToPosition(double value, bool clamp) const
{
    double position = m_secondCurveFunction != nullptr ? m_secondCurveFunction->Evaluate(ValueToNorm(value))
                                                       : ValueToNorm(value);
    if (m_reversed)
        position = 1.0 - position;
    // Snapping comes after reversal but before zoom, so the grid belongs to the whole range and
    // does not shift as the window moves. A single position gives 0 and skips the division by n -
    // 1.
    if (m_positionsCount != -1) {
        const double n = GetZoomedPositionsCount();
        position = std::trunc((n - 1.0) * position + 0.5);
        if (n > 1.0)
            position /= n - 1.0;
    }
    position = position * m_zoom - m_absoluteOffset;
    return clamp ? ClampPosition(position) : position;
}

double CParamViewerConfig::PositionToValue(double position) const
{
    if (m_paramInfo == nullptr)
        return 0.0;
    // Undoes the zoom window first. With zoom 4 and offset 0.5, position 0 becomes (0 + 1.5) / 4 =
    // 0.375.
    double norm = (position + m_absoluteOffset) * m_inverseZoom;
    // Snaps while the norm is still reversed, on the same grid that ValueToPosition uses. A count
    // of -1 leaves it continuous.
    const std::int32_t n = GetZoomedPositionsCount();
    if (n > 1)
        norm = SnapToPositions(norm, n);
    else if (n == 1)
        norm = 0.0;
    if (m_reversed)
        norm = 1.0 - norm;
    if (m_firstCurveFunction != nullptr)
        norm = m_firstCurveFunction->Evaluate(norm);
    return QuantizeValue(NormToValue(norm));
}

void CParamViewerConfig::SetReversed(bool reversed)
{
    if (reversed == m_reversed)
        return;
    m_reversed = reversed;
    // Listeners of the reversal hear of it before those of the general config change.
    m_reverseChanged.Notify();
    m_configChanged.Notify();
}

} // namespace Zorvik::DataModel::Controls
