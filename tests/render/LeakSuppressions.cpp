// Opening a window makes SDL start D-Bus, which keeps a buffer to the end; the sanitizer's leak
// check would report it in the window tests. Only sanitizer builds read this.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
