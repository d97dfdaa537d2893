// What the compilers call by themselves, for a program linked without a C
// runtime: a copy of a known size becomes a call of memcpy. Nothing else of
// a C runtime is called (the link of clipquote.exe fails when something is).
#include <cstddef>

#include "app/copy_bytes.h"

extern "C" void* memcpy(void* to, const void* from, std::size_t bytes) { return clipquote::CopyBytes(to, from, bytes); }
