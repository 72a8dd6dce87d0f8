// The GL driver and SDL keep allocations for the life of the process that the leak checker would
// report from the window tests; leaks in our own code are still reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX\nleak:libEGL\nleak:libGLESv2\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\n"
         "leak:libX11\nleak:libxcb\nleak:libSDL2\nleak:libdbus\nleak:dri\nleak:libglapi\nleak:libdrm\n";
}
