// Linked into AddressSanitizer builds only. The image library's movie reader leaves a few buffers
// of FFmpeg's libraries allocated when a movie is closed; they are theirs, not ours. Leaks in our
// code are still reported. The sanitizer runtime looks the hook up dynamically: it must be visible
// and exported.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libavutil.so\n"
           "leak:libavcodec.so\n"
           "leak:libavformat.so\n";
}
