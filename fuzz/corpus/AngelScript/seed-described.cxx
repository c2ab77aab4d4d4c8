// Describes three inputs and one output in parallel arrays, where one index means one parameter;
// inputParametersNames stops at two entries, so the third input has none.
array<double> inputParameters(3);
array<double> outputParameters(1);
array<string> inputParametersNames = {"Gain", "Mode"};
array<double> inputParametersMin = {-24, 0, 0};
array<double> inputParametersMax = {24, 10, 1};
array<int> inputParametersSteps = {0, 11, 2};
array<string> inputParametersEnums = {"", "", "Off;On"};
array<string> inputParametersFormats = {".1", "%n", ""};
array<string> outputParametersNames = {"Level"};
string name = "Gain Test";
string author = "Tester";
bool initialize() { return true; }
void processSample(array<double>& ioSample) {}
