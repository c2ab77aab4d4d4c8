// A stereo gain in decibels. The host automates its one parameter, or a MIDI controller drives it
// once assigned in the plug-in's MIDI settings; the output parameter shows the peak it let through.
string name = "Gain";
string description = "Scales every channel by a gain in decibels";
string author = "Zorvik";

array<string> inputParametersNames = {"Gain"};
array<string> inputParametersUnits = {"dB"};
array<double> inputParametersMin = {-24};
array<double> inputParametersMax = {24};
array<double> inputParametersDefault = {0};
array<string> inputParametersFormats = {".1"};
array<double> inputParameters(1);

array<string> outputParametersNames = {"Peak"};
array<string> outputParametersUnits = {"dB"};
array<double> outputParametersMin = {-60};
array<double> outputParametersMax = {0};
array<double> outputParameters(1);

double gain = 1;
double peak = 0;

void updateInputParameters()
{
    gain = pow(10, inputParameters[0] / 20);
}

// The loop reads and writes locals only: a global, a property or a function call in it costs the
// interpreter several times what a comparison does (docs/scripting.md, "Fast scripts").
void processBlock(BlockData& data)
{
    const double g = gain;
    const uint count = data.samplesToProcess;
    double p = peak;
    for (uint c = 0; c < audioOutputsCount; ++c)
    {
        array<double>@ samples = data.samples[c];
        for (uint i = 0; i < count; ++i)
        {
            const double value = samples[i] * g;
            samples[i] = value;
            if (value > p)
                p = value;
            else if (-value > p)
                p = -value;
        }
    }
    peak = p;
}

void computeOutputData()
{
    if (peak > 0.001)
        outputParameters[0] = 20 * log10(peak);
    else
        outputParameters[0] = -60;
    peak = 0;
}
