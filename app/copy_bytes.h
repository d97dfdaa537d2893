#pragma once

#include <cstddef>

#include <emmintrin.h>

namespace clipquote {

// The copy that clipquote.exe's memcpy makes (compiler_calls.cpp). The
// program copies whole lines of text and whole clipboard blocks, so it
// copies 16 bytes at a time, the last 16 overlapping the ones before them;
// only a copy of fewer goes a byte at a time. Whatever includes this is
// built so that neither loop is turned back into a call of memcpy.
inline void* CopyBytes(void* to, const void* from, std::size_t bytes) noexcept {
  auto* out = static_cast<unsigned char*>(to);
  const auto* in = static_cast<const unsigned char*>(from);
  if (bytes < sizeof(__m128i)) {
    for (std::size_t i = 0; i < bytes; ++i) {
      out[i] = in[i];
    }
    return to;
  }
  const std::size_t last = bytes - sizeof(__m128i);
  for (std::size_t i = 0; i < last; i += sizeof(__m128i)) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + last),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + last)));
  return to;
}

}  // namespace clipquote
