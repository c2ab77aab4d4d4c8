// Fills two outputs, the second with -90, below its declared minimum of -60, and writes a random
// first channel; tail size and latency are fixed numbers.
array<double> outputParameters(2);
array<double> outputParametersMin = {-60, -60};
array<double> outputParametersMax = {0, 0};
array<double> inputParameters(1);
array<int> inputParametersSteps = {0};
string description = "outputs";
int getTailSize() { return 1000; }
int getLatency() { return 32; }
bool wantSilence() { return false; }
void computeOutputData() { outputParameters[0] = -30; outputParameters[1] = -90; }
void updateInputParameters() { print("updated " + inputParameters[0]); }
void processSample(array<double>& s) { s[0] = rand(-1, 1); }
