// Leak-check settings for the sanitizer build of the tests that start GTK and WebKit: those
// libraries keep process-wide caches (fonts, the JavaScript engine, the session bus) for
// the life of the process, which the leak check would report at exit. Full stacks let the
// suppressions match the library that made an allocation; what our code allocates itself
// (new, malloc) is still checked, objects made through those libraries are not. Unused
// outside sanitizer builds.
extern "C" {

const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libjavascriptcoregtk-4.1.so\n"
           "leak:libwebkit2gtk-4.1.so\n"
           "leak:libdbus-1.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libpango\n"
           "leak:libharfbuzz\n"
           "leak:libcairo\n"
           "leak:libatk\n";
}

}
