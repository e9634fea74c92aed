# Hardening for the binaries players run: the game reads replays passed between players.
# These are the flags Debian builds its packages with (dpkg-buildflags' defaults with bindnow,
# plus the stack-clash and control-flow protection newer releases add). Optimised builds only:
# _FORTIFY_SOURCE needs optimisation, and a Debug build is for the debugger. The sanitizer and
# fuzzing builds go without: the sanitizers check every access themselves, and the fortified
# library calls would slip past their interceptors. None of these flags changes a floating-point
# result; -ffp-contract=off stays as it is.
option(OSTREL_HARDENING "Build optimised binaries with Debian's hardening flags" ON)

# The browser build runs in WebAssembly's sandbox, where none of these flags means anything.
if(OSTREL_HARDENING AND NOT OSTREL_SANITIZE AND NOT OSTREL_FUZZ AND NOT EMSCRIPTEN)
  set(optimised "$<NOT:$<CONFIG:Debug>>")
  # -U first: some compilers define their own _FORTIFY_SOURCE level.
  add_compile_options(
    "$<${optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
    "$<${optimised}:-fstack-protector-strong;-fstack-clash-protection>"
    "$<${optimised}:-Wformat;-Werror=format-security>"
    # Position-independent executables; -fPIE rather than CMake's -fPIC for the static
    # libraries, which would let calls between the game's own functions be interposed.
    "$<${optimised}:-fPIE>")
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options("$<${optimised}:-fcf-protection>")
  endif()
  # Every linked target is an executable (the libraries are static).
  add_link_options("$<${optimised}:-pie;LINKER:-z,relro;LINKER:-z,now>")
endif()
