// Mesa leaks in modules that it unloads, and a leak in an unloaded module cannot be told from ours. The sanitized build
// links this in place of dlclose, which lets LeakSanitizer stay on.
extern "C" int TavixKeepModule(void*) { return 0; }

// Under a desktop session SDL opens the message bus, whose library keeps a buffer until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
