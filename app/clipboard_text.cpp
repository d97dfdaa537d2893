#include "app/clipboard_text.h"

namespace clipquote {

std::u16string_view TextInBlock(const void* data, std::size_t byteSize) noexcept {
  if (data == nullptr) {
    return {};
  }
  std::u16string_view block(static_cast<const char16_t*>(data), byteSize / sizeof(char16_t));
  // Not substr: its bounds check throws, and links the exception runtime.
  const std::size_t end = block.find(u'\0');
  if (end != std::u16string_view::npos) {
    block.remove_suffix(block.size() - end);
  }
  return block;
}

}  // namespace clipquote
