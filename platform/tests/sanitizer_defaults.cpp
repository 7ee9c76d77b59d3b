// Sanitizer settings built into every test executable, so that a run from
// ctest, test.sh or by hand behaves the same; ASAN_OPTIONS still adds to them.
//
// intercept_tls_get_addr=0: the AddressSanitizer runtime of GCC 12 guesses
// that a dynamic thread-local block starting 16 bytes into a page carries an
// old glibc's header, and takes the two words before it as that block's
// range. With the current glibc there is no such header: those words are the
// allocator's own chunk header, and LeakSanitizer's tracer then scans garbage
// and dies at exit ("Tracer caught signal 11"). Such blocks belong to
// libraries loaded at run time: the JPEG library behind Qt's image plugin
// has one, and where its block lands depends on every allocation before it,
// so a test that writes a JPEG failed about once in a hundred runs. Without
// the interception the leak check still reaches those blocks, because the
// loader's allocations count as reachable.

#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// Fontconfig, which Qt loads to find the fonts, keeps a little of what it
// reads while it sets itself up and never frees it. Now and then, depending
// on the state of the machine's font caches, the leak check at exit finds
// such a block: 192 bytes whose every frame lies inside the library. We
// never call it ourselves, so a leak from there is never ours.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif
