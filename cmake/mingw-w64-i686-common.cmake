# What both cross builds of the 32-bit Windows program share, whichever
# compiler makes it: the MinGW-w64 sysroot and its posix-threads flavour of
# the GCC runtime, the CPU it runs on, and a self-contained, reproducible exe.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Every CPU that runs a supported 32-bit Windows has SSE2. Windows only keeps the
# stack 4-byte aligned, so functions realign it before spilling SSE registers
# (each compiler's file says how).
set(CMAKE_CXX_FLAGS_INIT "-msse2")
# One self-contained exe: no libgcc, libstdc++ or winpthread DLLs beside it.
# Stripped, and with no link time in the PE header, so that two builds of the
# same sources are the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s -Wl,--no-insert-timestamp")
