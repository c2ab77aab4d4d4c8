// The UndefinedBehaviorSanitizer settings of every test program and fuzz target, built in so that
// a program run by hand checks exactly what ctest checks. The alignment check is built
// recoverable only so that the suppressions file can exempt the one report the script engine
// causes by design (see the file); halt_on_error keeps every other report fatal.
extern "C" __attribute__((visibility("default"))) const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" ZORVIK_UBSAN_SUPPRESSIONS;
}
