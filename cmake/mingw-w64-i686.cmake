# Cross build of the 32-bit Windows program with MinGW-w64's GCC.
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-i686-common.cmake")

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
# GCC realigns it where it must with -mstackrealign, which its MinGW-w64
# targets turn on with SSE: said here rather than left to that.
string(APPEND CMAKE_CXX_FLAGS_INIT " -mstackrealign")
