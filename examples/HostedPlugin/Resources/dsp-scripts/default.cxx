// The hosted-plug-in example's own sound: the input at a level set in decibels. The plug-in in
// the skin's slot does not play in this path; its parameter mapped to "Level" turns the knob.
string name = "Level";
string description = "Sets the level of every channel";
string author = "Zorvik";

array<string> inputParametersNames = {"Level"};
array<string> inputParametersUnits = {"dB"};
array<double> inputParametersMin = {-12};
array<double> inputParametersMax = {12};
array<double> inputParametersDefault = {0};
array<string> inputParametersFormats = {"+.1"};
array<double> inputParameters(1);

double level = 1;

void updateInputParameters()
{
    level = pow(10, inputParameters[0] / 20);
}

void processBlock(BlockData& data)
{
    for (uint c = 0; c < audioOutputsCount; ++c)
    {
        array<double>@ samples = data.samples[c];
        for (uint i = 0; i < data.samplesToProcess; ++i)
            samples[i] *= level;
    }
}
