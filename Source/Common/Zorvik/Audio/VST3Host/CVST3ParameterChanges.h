#pragma once

#include "Zorvik/Audio/VST3Host/VST3FUnknown.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <vector>

namespace Zorvik::Audio::VST3Host {

// The parameter changes of one process call: at most one queue per parameter of the plug-in,
// each of a fixed number of points, all made once, so that adding and clearing never allocate.
// A queue's points stay ordered by offset; a point at an offset already there replaces its
// value, and a full queue lets its last point take a later value, so the latest value always
// arrives. The queues share the reference count of their changes object.
class CVST3ParameterChanges final : public VST3FUnknown, public Steinberg::Vst::IParameterChanges {
public:
    static constexpr int PointsPerQueue = 32;

    explicit CVST3ParameterChanges(int queuesCount);

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return AddReference(); }
    Steinberg::uint32 PLUGIN_API release() override { return ReleaseReference(); }

    Steinberg::int32 PLUGIN_API getParameterCount() override { return m_used; }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
    // The queue of that parameter, made the next one when it has none yet; null when every
    // queue is taken.
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                  Steinberg::int32& index) override;

    // Adds one point to the parameter's queue; false when no queue was left for it.
    bool AddPoint(Steinberg::Vst::ParamID id, int offset, double value);
    void Clear() { m_used = 0; }

private:
    class CQueue final : public Steinberg::Vst::IParamValueQueue {
    public:
        CQueue() = default;
        Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** object) override;
        Steinberg::uint32 PLUGIN_API addRef() override;
        Steinberg::uint32 PLUGIN_API release() override;

        Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return m_id; }
        Steinberg::int32 PLUGIN_API getPointCount() override { return m_count; }
        Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& offset,
                                               Steinberg::Vst::ParamValue& value) override;
        Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 offset, Steinberg::Vst::ParamValue value,
                                               Steinberg::int32& index) override;

        void Reset(CVST3ParameterChanges* owner, Steinberg::Vst::ParamID id);

    private:
        struct CPoint {
            Steinberg::int32 offset = 0;
            Steinberg::Vst::ParamValue value = 0.0;
        };
        CVST3ParameterChanges* m_owner = nullptr;
        Steinberg::Vst::ParamID m_id = 0;
        int m_count = 0;
        CPoint m_points[PointsPerQueue];
    };

    std::vector<CQueue> m_queues;
    int m_used = 0;
};

} // namespace Zorvik::Audio::VST3Host
