#pragma once

#include <string>

// The quoting as first designed: every inner CR LF becomes the marker
// "-temp-", then every marker becomes CR LF and the prefix, each search
// starting again at the text's beginning and each replacement building a new
// text. Kept only as the baseline the benchmarks compare against: it is
// quadratic, and wrong for texts that contain the marker.
inline std::u16string LiteralTwoPass(std::u16string text, const std::u16string& prefix) {
  const std::u16string marker = u"-temp-";
  const std::u16string lineBreak = u"\r\n";
  for (;;) {
    const std::size_t at = text.find(lineBreak);
    if (at == std::u16string::npos || at + lineBreak.size() == text.size()) {
      break;
    }
    text = text.substr(0, at) + marker + text.substr(at + lineBreak.size());
  }
  for (;;) {
    const std::size_t at = text.find(marker);
    if (at == std::u16string::npos || at + marker.size() == text.size()) {
      break;
    }
    text = text.substr(0, at) + lineBreak + prefix + text.substr(at + marker.size());
  }
  return prefix + text;
}
