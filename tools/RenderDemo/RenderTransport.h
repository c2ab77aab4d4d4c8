#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace ZorvikTest {
class CVstTestHost;
}

namespace ZorvikRender {

// The transport the renderer gives the plug-in. Without a stated tempo there is none: the host
// does not say it sends time information, so a script's transport handle is null. With one, the
// render plays from the start of the first bar at that tempo and time signature (4/4 unless
// stated), its position moving with each block. A tempo of 0 is never given: it is refused.
// An option a tool takes besides the transport's, with its value.
struct CToolOption {
    const char* name;  // "--state"
    const char* value; // what its value is, for the list of options: "FILE"
    // Takes the value; false after telling on standard error what is wrong with it.
    std::function<bool(const char* value)> take;
};

class CRenderTransport {
public:
    // Reads the options before the tool's other arguments, the first of them named firstArgument
    // in what is told: the transport's ("--tempo BPM", "--time-signature N/D") and the tool's own;
    // first becomes the index of the first other argument. False after telling on standard error
    // what is wrong: a value out of its range or missing, an option the tool does not take (named
    // as one, with the options it takes), a time signature without a tempo.
    bool ReadOptions(int argc, char** argv, int& first, const char* firstArgument = "MODULE",
                     const std::vector<CToolOption>& own = {});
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
