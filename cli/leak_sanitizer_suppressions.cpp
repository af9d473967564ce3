// Linked into AddressSanitizer builds only. Leaks of the image library and the libraries behind
// it, not ours: its movie reader leaves a few of FFmpeg's buffers allocated when a movie is
// closed, and its PNG reader's read callback holds a string when libpng's error handling jumps
// out of it (a file cut short). Leaks in our code are still reported. The sanitizer runtime looks
// the hooks up dynamically: they must be visible and exported.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libavutil.so\n"
           "leak:libavcodec.so\n"
           "leak:libavformat.so\n"
           "leak:PNGInput::PngReadCallback\n";
}

// What is suppressed is known: no table of it at exit.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// The system's libraries keep no frame pointers: without the slow unwinder a leak's stack ends in
// the first of them, and the suppressions above could not tell whose it is.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
