#include "app/clipboard_text.h"

namespace clipquote {

std::u16string_view TextInBlock(const void* data, std::size_t byteSize) noexcept {
  if (data == nullptr) {
    return {};
  }
  const std::u16string_view block(static_cast<const char16_t*>(data), byteSize / sizeof(char16_t));
  return block.substr(0, block.find(u'\0'));
}

}  // namespace clipquote
