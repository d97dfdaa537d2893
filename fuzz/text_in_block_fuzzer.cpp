// Reads arbitrary bytes as a clipboard block of exactly that size: the text
// must end at the first NUL or at the block's end, and never read past it
// (ASan guards the block's end).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/clipboard_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Exactly `size` bytes, aligned as GlobalLock's blocks are.
  std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[size == 0 ? 1 : size]);
  if (size != 0) {
    std::memcpy(block.get(), data, size);
  }
  const std::u16string_view text = clipquote::TextInBlock(block.get(), size);
  const std::size_t units = size / 2;
  if (text.size() > units || text.find(u'\0') != std::u16string_view::npos) {
    std::abort();
  }
  if (text.size() < units) {
    char16_t next = 0;
    std::memcpy(&next, data + text.size() * 2, 2);
    if (next != 0) {
      std::abort();
    }
  }
  if (size != 0 && std::memcmp(text.data(), data, text.size() * 2) != 0) {
    std::abort();
  }
  return 0;
}
