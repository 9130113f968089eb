// Linked into the test binaries that load Mesa's OpenGL driver (GL_DRIVER in
// stackfall_test). The driver leaks a few hundred bytes at exit and is
// unloaded before the leak report, so its frames cannot be named in a
// suppression: leak checking is off for these binaries only, through the
// sanitizer's own default-options hook. Address and undefined-behaviour checks
// stay on. Without a sanitizer nothing calls this function.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
