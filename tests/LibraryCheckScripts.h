#pragma once

// Script texts that make the script library fail one of its own consistency checks while it
// builds them, each with the place of the check, and what the engine logs for them.
namespace Zorvik::Tests {

struct SLibraryCheckScript {
    const char* script;
    const char* place;
};

inline const SLibraryCheckScript kLibraryCheckScripts[] = {
    {"void f(int& +x) {}", "as_builder.cpp:6192"},
    {"void f(int& +) {}", "as_builder.cpp:6192"},
    {"class C { C(int& +x) {} }", "as_builder.cpp:6192"},
    {"interface I { void m(int& +x); }", "as_builder.cpp:6192"},
    {"funcdef void F(const int& +x);", "as_builder.cpp:6192"},
};

inline const char kLibraryCheckMessage[] =
    "Error: The script could not be compiled: the script library stopped at an inconsistency (";

} // namespace Zorvik::Tests
