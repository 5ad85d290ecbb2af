// Mesa leaks in modules that it unloads, and a leak in an unloaded module cannot be told from ours. The sanitized build
// links this in place of dlclose, which lets LeakSanitizer stay on.
extern "C" int TavixKeepModule(void*) { return 0; }
