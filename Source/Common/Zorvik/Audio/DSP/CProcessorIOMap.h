#pragma once

#include "Zorvik/Audio/DSP/CEmptyStream.h"
#include "Zorvik/Audio/DSP/IAudioStream.h"
#include "Zorvik/Containers/TVectorMapper.h"
#include "Zorvik/Core/Array.h"
#include "Zorvik/Serialization/ISerializable.h"

namespace Zorvik::Audio::DSP {

// How a hosted processor's channels meet its host's: how many processor inputs and outputs
// are used (-1: automatic, the hosting code chooses), which host channel feeds each input and
// which receives each output (-1: none), and whether unused channels are muted. The reverse
// maps, the stream views and the pool of empty output streams follow from that state; the
// hosting code points the views at its streams. Its users serialise access to it.
class CProcessorIOMap : public virtual Serialization::ISerializable {
public:
    // Slot values answer it for the map they hold.
    static constexpr char ClassGUID[] = "{9CBE95AB-0FFA-4D53-BDC3-E36467C9CCC0}";

    // Channels are numbered 0 .. MaxChannels - 1 on both sides; a stored count past it is
    // damage, since counts size the maps and the stream pools.
    static constexpr int MaxChannels = 1024;

    using Streams = Containers::TVectorMapper<IAudioStream>;

    int GetInputsCount() const { return m_inputs.count; }
    int GetOutputsCount() const { return m_outputs.count; }
    // n below -1 counts as -1 (automatic); n past MaxChannels is ignored. Leaving automatic
    // maps processor channel i to host channel i.
    void SetInputsCount(int n);
    void SetOutputsCount(int n);

    // The host channel of a processor channel; -1 when automatic, none or out of range.
    int GetInputMap(int input) const { return m_inputs.GetMap(input); }
    int GetOutputMap(int output) const { return m_outputs.GetMap(output); }
    // Ignored for a processor channel outside the map; a host channel outside -1 .. MaxChannels
    // - 1 is stored as -1.
    void SetInputMap(int input, int hostChannel) { m_inputs.SetMap(input, hostChannel); }
    void SetOutputMap(int output, int hostChannel) { m_outputs.SetMap(output, hostChannel); }
    // The processor channel that a host channel feeds or receives; -1 for none.
    int GetReverseInputMap(int hostChannel) const { return m_inputs.GetReverse(hostChannel); }
    int GetReverseOutputMap(int hostChannel) const { return m_outputs.GetReverse(hostChannel); }

    bool GetMuteUnusedChannels() const { return m_muteUnusedChannels; }
    void SetMuteUnusedChannels(bool mute) { m_muteUnusedChannels = mute; }

    // False only while both sides are automatic.
    bool IsInUse() const { return m_inputs.count != -1 || m_outputs.count != -1; }

    Streams& GetInputStreams() { return m_inputs.streams; }
    Streams& GetOutputStreams() { return m_outputs.streams; }
    // The stand-in of an output that goes nowhere; null outside the used outputs.
    CEmptyStream* GetEmptyStream(int output);

    // Compares the state; the derived maps and the stream views are not compared.
    bool operator==(const CProcessorIOMap& other) const;
    bool operator!=(const CProcessorIOMap& other) const { return !(*this == other); }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    // One direction: its count, its map, the reverse map derived from it and its stream views.
    struct CSide {
        int count = -1;
        Core::Array<int> map;
        Core::Array<int> reverse;
        Streams streams;

        int GetMap(int channel) const;
        int GetReverse(int hostChannel) const;
        // False when n is already the count; the caller sizes what else depends on it.
        bool SetCount(int n);
        void SetMap(int channel, int hostChannel);
        // Sizes the reverse map to the largest mapped host channel, then rebuilds it.
        void FitReverse();
        void RebuildReverse();
        bool WriteMap(Serialization::IWriteDataStream& stream, const char* entry, const char* item) const;
        bool ReadMap(const Serialization::IReadDataStream& stream, const char* entry, const char* item);
    };

    CSide m_inputs;
    CSide m_outputs;
    bool m_muteUnusedChannels = false;
    Core::Array<CEmptyStream> m_emptyStreams;
};

} // namespace Zorvik::Audio::DSP
