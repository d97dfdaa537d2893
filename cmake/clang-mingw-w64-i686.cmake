# Cross build of the 32-bit Windows program with clang and lld, on the same
# MinGW-w64 sysroot and GCC runtime as the GCC build.
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-i686-common.cmake")

# The LLVM release is the one the presets name (CLIPQUOTE_LLVM_VERSION).
if(NOT CLIPQUOTE_LLVM_VERSION)
  message(FATAL_ERROR "CLIPQUOTE_LLVM_VERSION names no LLVM release: configure with the windows-clang preset")
endif()
# The compiler checks' projects read this file too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CLIPQUOTE_LLVM_VERSION)
set(CLIPQUOTE_CLANG_TARGET i686-w64-mingw32)
set(CMAKE_C_COMPILER clang-${CLIPQUOTE_LLVM_VERSION})
set(CMAKE_CXX_COMPILER clang++-${CLIPQUOTE_LLVM_VERSION})
set(CMAKE_C_COMPILER_TARGET ${CLIPQUOTE_CLANG_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${CLIPQUOTE_CLANG_TARGET})
set(CMAKE_RC_COMPILER llvm-windres-${CLIPQUOTE_LLVM_VERSION})
# clang takes the stack of 32-bit Windows to be 4-byte aligned and realigns
# it, or spills unaligned, where it must by itself. Its -mstackrealign would
# realign the stack in every function: a kilobyte of the program, and each
# Windows call of app/win32.cpp a call rather than a jump.
# windres' default target is the host's; the resources are for a 32-bit exe.
set(CMAKE_RC_FLAGS_INIT "--target=pe-i386")

# clang takes the newest GCC it finds in the sysroot, and of two flavours of
# one version the win32-threads one. The GCC build uses the posix one, and
# so does this: its headers, where that GCC says its runtime is.
execute_process(COMMAND i686-w64-mingw32-g++-posix -print-libgcc-file-name
                OUTPUT_VARIABLE clipquote_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
cmake_path(GET clipquote_libgcc PARENT_PATH CLIPQUOTE_GCC_RUNTIME_DIR)
string(APPEND CMAKE_CXX_FLAGS_INIT
       " -stdlib++-isystem ${CLIPQUOTE_GCC_RUNTIME_DIR}/include/c++"
       " -stdlib++-isystem ${CLIPQUOTE_GCC_RUNTIME_DIR}/include/c++/${CLIPQUOTE_CLANG_TARGET}"
       " -stdlib++-isystem ${CLIPQUOTE_GCC_RUNTIME_DIR}/include/c++/backward")
# Its libraries (-L) and start-up objects (-B: crtbegin.o, crtend.o). Its
# unwinder (libgcc_eh) calls winpthread's pthread_once, which GCC's driver
# links by itself and clang's only when asked.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
       " -fuse-ld=lld -L${CLIPQUOTE_GCC_RUNTIME_DIR} -B${CLIPQUOTE_GCC_RUNTIME_DIR} -pthread")
