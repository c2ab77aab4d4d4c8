// The UndefinedBehaviorSanitizer settings of every test program and fuzz target, built in so that
// a program run by hand checks exactly what ctest checks. The alignment check is built
// recoverable only so that the suppressions file can exempt the one report the script engine
// causes by design (see the file); halt_on_error keeps every other report fatal.
extern "C" __attribute__((visibility("default"))) const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" ZORVIK_UBSAN_SUPPRESSIONS;
}

// The AddressSanitizer settings, built in for the same reason. The runtime's __tls_get_addr hook
// records each thread's dynamic TLS blocks for the leak check, and takes a block that starts 16
// bytes into a page for one with the header an old C library put before it: it reads the block's
// bounds from the 16 bytes in front, which are really the allocator's own. The leak check at
// exit then scans that made-up range and dies ("Tracer caught signal 11"), after every test has
// passed. The GL driver's code generator allocates such a block on the main thread, so the
// programs that draw with GL failed about once in a hundred runs. Without the hook a dynamic
// TLS block is still an ordinary heap block that its thread's block vector points to; the check
// only loses a root it scanned directly, which can add reports but never hide a leak.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// The ThreadSanitizer suppressions, built in for the same reason. Mesa's software rasteriser,
// drawing into a real window, destroys a mutex of its own right after its worker thread
// unlocked it, with synchronisation the sanitizer does not see; those reports lie wholly
// inside the driver.
// Fontconfig makes the lock of its current configuration at first use, and adds the names of
// pattern elements it did not know to a global list, and publishes both with its own atomic
// compare-and-swap, which the sanitizer does not see in the uninstrumented library: the
// threads that first match fonts or load a configuration at the same time (a private font file
// added while another thread draws text) are then reported for the list's strings and the
// lock's memory, both made and read inside fontconfig. Our threads never share a pattern or
// a configuration with fontconfig but through its own references.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions()
{
    return "race:swrast_dri.so\nrace:libfontconfig.so.1\n";
}

// The LeakSanitizer suppressions, built in for the same reason, into every program that can reach
// a font (the default GUI font is matched by any skin or control that draws text). fontconfig
// keeps its configuration and caches for the life of the process (the drawing code never resets
// cairo's static data, since a host may still be drawing with it) and holds pointers in them as
// offsets, which the leak checker cannot follow.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
