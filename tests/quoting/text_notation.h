#pragma once

#include <string>
#include <string_view>

// Test texts are written as space-separated items: CRLF, CR and LF stand for
// the control characters, every other item for its own characters. Keeps the
// cases readable where escapes would blur where a line break is.
inline std::u16string Notation(std::u16string_view items) {
  std::u16string text;
  std::size_t start = 0;
  while (start <= items.size()) {
    std::size_t end = items.find(u' ', start);
    if (end == std::u16string_view::npos) {
      end = items.size();
    }
    const std::u16string_view item = items.substr(start, end - start);
    if (item == u"CRLF") {
      text += u"\r\n";
    } else if (item == u"CR") {
      text += u'\r';
    } else if (item == u"LF") {
      text += u'\n';
    } else {
      text += item;
    }
    start = end + 1;
  }
  return text;
}

// Shows a text with its control characters and non-ASCII units visible, for
// failure messages.
inline std::string Visible(std::u16string_view text) {
  std::string out;
  for (const char16_t unit : text) {
    if (unit == u'\r') {
      out += "<CR>";
    } else if (unit == u'\n') {
      out += "<LF>";
    } else if (unit >= 0x20 && unit < 0x7f) {
      out += static_cast<char>(unit);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "<U+";
      for (int shift = 12; shift >= 0; shift -= 4) {
        out += kHex[(unit >> shift) & 0xF];
      }
      out += '>';
    }
  }
  return out;
}
