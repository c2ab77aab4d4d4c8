// A stereo low-pass filter of the second order (a biquad), with its cutoff and resonance as host
// parameters. The coefficients change only when a parameter does; each channel keeps its own
// filter state between blocks.
string name = "Biquad";
string description = "A low-pass biquad on every channel";
string author = "Zorvik";

array<string> inputParametersNames = {"Cutoff", "Resonance"};
array<string> inputParametersUnits = {"Hz", ""};
array<double> inputParametersMin = {20, 0.5};
array<double> inputParametersMax = {20000, 10};
array<double> inputParametersDefault = {1000, 0.707};
array<string> inputParametersFormats = {".0", ".2"};
array<double> inputParameters(2);

const double pi = 3.141592653589793;

// y = b0 x + b1 x[-1] + b2 x[-2] - a1 y[-1] - a2 y[-2], in transposed direct form.
double b0 = 1;
double b1 = 0;
double b2 = 0;
double a1 = 0;
double a2 = 0;
array<double> state1;
array<double> state2;

bool initialize()
{
    state1.resize(audioOutputsCount);
    state2.resize(audioOutputsCount);
    return true;
}

void reset()
{
    for (uint c = 0; c < audioOutputsCount; ++c)
    {
        state1[c] = 0;
        state2[c] = 0;
    }
}

void updateInputParameters()
{
    double cutoff = inputParameters[0];
    if (cutoff > 0.45 * sampleRate)
        cutoff = 0.45 * sampleRate;
    const double w0 = 2 * pi * cutoff / sampleRate;
    const double alpha = sin(w0) / (2 * inputParameters[1]);
    const double a0 = 1 + alpha;
    b1 = (1 - cos(w0)) / a0;
    b0 = b1 / 2;
    b2 = b0;
    a1 = -2 * cos(w0) / a0;
    a2 = (1 - alpha) / a0;
}

void processBlock(BlockData& data)
{
    // Coefficients, state and the block's length in locals: the loop reads no global and no
    // property.
    const double c0 = b0, c1 = b1, c2 = b2, d1 = a1, d2 = a2;
    const uint count = data.samplesToProcess;
    for (uint c = 0; c < audioOutputsCount; ++c)
    {
        array<double>@ samples = data.samples[c];
        double s1 = state1[c];
        double s2 = state2[c];
        for (uint i = 0; i < count; ++i)
        {
            const double x = samples[i];
            const double y = c0 * x + s1;
            s1 = c1 * x - d1 * y + s2;
            s2 = c2 * x - d2 * y;
            samples[i] = y;
        }
        state1[c] = s1;
        state2[c] = s2;
    }
}
