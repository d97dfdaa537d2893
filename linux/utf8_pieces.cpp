#include "linux/utf8_pieces.h"

namespace clipquote {

namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The bytes of the character that `lead` starts; 1 for a byte that starts
// none.
std::size_t SequenceLength(char lead) {
  const auto unit = static_cast<unsigned char>(lead);
  if (unit >= 0xF0 && unit <= 0xF4) {
    return 4;
  }
  if (unit >= 0xE0 && unit <= 0xEF) {
    return 3;
  }
  if (unit >= 0xC2 && unit <= 0xDF) {
    return 2;
  }
  return 1;
}

}  // namespace

std::size_t WholeCharactersWithin(std::string_view text, std::size_t most) noexcept {
  if (text.size() <= most) {
    return text.size();
  }
  // A character takes four bytes at most: its lead is among the three before
  // the cut, or the cut is not inside one.
  std::size_t lead = most;
  while (lead > most - 3 && IsContinuation(text[lead])) {
    --lead;
  }
  return lead < most && lead + SequenceLength(text[lead]) > most ? lead : most;
}

}  // namespace clipquote
