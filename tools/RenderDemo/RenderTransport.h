#pragma once

#include <cstddef>

namespace ZorvikTest {
class CVstTestHost;
}

namespace ZorvikRender {

// The transport the renderer gives the plug-in. Without a stated tempo there is none: the host
// does not say it sends time information, so a script's transport handle is null. With one, the
// render plays from the start of the first bar at that tempo and time signature (4/4 unless
// stated), its position moving with each block. A tempo of 0 is never given: it is refused.
class CRenderTransport {
public:
    // Reads the options before MODULE ("--tempo BPM", "--time-signature N/D"); first becomes the
    // index of the first other argument. False after telling on standard error what is wrong:
    // a value out of its range, an option it does not know, a time signature without a tempo.
    bool ReadOptions(int argc, char** argv, int& first);
    bool HasTempo() const { return m_tempo > 0.0; }
    // Before the plug-in opens: whether the host says it sends time information.
    void OfferTo(ZorvikTest::CVstTestHost& host) const;
    // The host's time information for the block that starts at that frame.
    void MoveTo(ZorvikTest::CVstTestHost& host, int rate, std::size_t frame) const;

private:
    double m_tempo = 0.0;
    int m_timeSigTop = 4;
    int m_timeSigBottom = 4;
};

} // namespace ZorvikRender
