// The window test opens a real display connection; the system's X11 and D-Bus libraries keep
// caches for the life of the process that the leak checker would report as ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libxcb.so\nleak:libGLX_mesa.so\nleak:libgallium\n"
           "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\n";
}
