// A module linked against the C++ run time only: what loading any module costs, the reference
// of the player benchmark's module load.
#include <string>

extern "C" __attribute__((visibility("default"))) std::size_t RuntimeOnlyModuleLength(const char* text)
{
    return std::string(text).size();
}
