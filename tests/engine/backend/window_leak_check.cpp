// The window tests open a real display. SDL loads X11 extension and GL driver libraries at
// run time and unloads them when it quits, so what they keep for the whole process shows up
// in the sanitizer build's leak check as allocations of unknown code that no suppression can
// name. The leak check stays on for every other test program. Unused outside that build.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
