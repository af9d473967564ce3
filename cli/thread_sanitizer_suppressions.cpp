// Linked into ThreadSanitizer builds only. The image library is not instrumented: its thread
// pool (which it starts for TIFF output whatever the thread setting) synchronises in code the
// sanitizer cannot see, so its own work reads as races. Races in our code are still reported.
// The sanitizer runtime looks the hook up dynamically: it must be visible and exported.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
    return "race:libOpenImageIO_Util.so\n"
           "race:libOpenImageIO.so\n";
}
