#pragma once

#include <string>
#include <string_view>

// A deliberately plain statement of what quoting does, to compare the fast
// code against: copy the text, adding the prefix after each CR LF that is not
// the text's last two units.
inline std::u16string ReferencePrefixLines(std::u16string_view text, std::u16string_view prefix) {
  std::u16string result(prefix);
  for (std::size_t i = 0; i < text.size(); ++i) {
    result += text[i];
    const bool crLf = i >= 1 && text[i - 1] == u'\r' && text[i] == u'\n';
    if (crLf && i + 1 < text.size()) {
      result += prefix;
    }
  }
  return result;
}

// The same for a Linux text: bytes, whose line break is LF alone.
inline std::string ReferencePrefixLines(std::string_view text, std::string_view prefix) {
  std::string result(prefix);
  for (std::size_t i = 0; i < text.size(); ++i) {
    result += text[i];
    if (text[i] == '\n' && i + 1 < text.size()) {
      result += prefix;
    }
  }
  return result;
}
