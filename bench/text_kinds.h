#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Benchmark texts whose lines are not all alike, as pasted text has them, each
// of `bytes` bytes of UTF-16 (cut short at the end). Made from a seeded
// generator of our own, so that the same bytes come out on every machine and
// library: <random>'s distributions differ between standard libraries.
namespace text_kinds {

// xorshift64*: plenty for picking letters and lengths.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // A number in [0, bound).
  std::size_t Below(std::size_t bound) {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<std::size_t>((state_ * 0x2545F4914F6CDD1DULL) >> 32) % bound;
  }
  std::size_t Between(std::size_t low, std::size_t high) { return low + Below(high - low + 1); }

 private:
  std::uint64_t state_;
};

// Collects lines, each ended by CR LF, up to a number of units.
class Lines {
 public:
  explicit Lines(std::size_t bytes) : units_(bytes / sizeof(char16_t)) { text_.reserve(units_); }
  bool Full() const { return text_.size() >= units_; }
  void Add(std::u16string_view line) {
    text_ += line;
    text_ += u"\r\n";
  }
  std::u16string Take() {
    text_.resize(units_ < text_.size() ? units_ : text_.size());
    return std::move(text_);
  }

 private:
  std::size_t units_;
  std::u16string text_;
};

// Lines of letters whose lengths are spread evenly from 0 to 120 (mean 60),
// as in chat and unwrapped mail.
inline std::u16string Uneven(std::size_t bytes) {
  Random random(0x5EED0001);
  Lines lines(bytes);
  std::u16string line;
  while (!lines.Full()) {
    line.assign(random.Between(0, 120), u' ');
    for (char16_t& unit : line) {
      unit = static_cast<char16_t>(u'a' + random.Below(26));
    }
    lines.Add(line);
  }
  return lines.Take();
}

// Words of one to ten letters filled into lines of at most `width` units,
// each line started by `lead`; the paragraph's last line is as long as its
// words make it.
inline void AddParagraph(Lines& lines, Random& random, std::u16string_view lead, std::size_t width, std::size_t words) {
  std::u16string line(lead);
  for (std::size_t word = 0; word < words; ++word) {
    std::u16string next(random.Between(1, 10), u' ');
    for (char16_t& unit : next) {
      unit = static_cast<char16_t>(u'a' + random.Below(26));
    }
    if (line.size() > lead.size() && line.size() + 1 + next.size() > width) {
      lines.Add(line);
      line = lead;
    }
    if (line.size() > lead.size()) {
      line += u' ';
    }
    line += next;
  }
  lines.Add(line);
}

// Mail as a reply looks: a greeting, paragraphs wrapped at 72 columns with an
// empty line between them, now and then a quoted passage of "> " lines, a
// closing, and a signature under "-- ".
inline std::u16string Mail(std::size_t bytes) {
  Random random(0x5EED0002);
  Lines lines(bytes);
  while (!lines.Full()) {
    lines.Add(u"Hi Alice,");
    lines.Add(u"");
    for (std::size_t paragraphs = random.Between(2, 6); paragraphs != 0; --paragraphs) {
      if (random.Below(4) == 0) {
        AddParagraph(lines, random, u"> ", 72, random.Between(5, 60));
        lines.Add(u"");
      }
      AddParagraph(lines, random, u"", 72, random.Between(5, 80));
      lines.Add(u"");
    }
    lines.Add(u"Regards,");
    lines.Add(u"Bob");
    lines.Add(u"");
    lines.Add(u"-- ");
    lines.Add(u"Bob Example, Example Ltd.");
    lines.Add(u"+1 555 0100");
  }
  return lines.Take();
}

// Japanese prose: sentences of kana and kanji with commas, ended by a full
// stop, wrapped at 40 characters (80 columns of wide glyphs); an empty line
// between paragraphs, and now and then an emoji, a surrogate pair.
inline std::u16string Cjk(std::size_t bytes) {
  Random random(0x5EED0003);
  Lines lines(bytes);
  std::u16string line;
  const auto put = [&](std::u16string_view units) {
    if (line.size() + units.size() > 40) {
      lines.Add(line);
      line.clear();
    }
    line += units;
  };
  while (!lines.Full()) {
    for (std::size_t sentences = random.Between(1, 6); sentences != 0; --sentences) {
      for (std::size_t length = random.Between(8, 40); length != 0; --length) {
        const std::size_t pick = random.Below(100);
        const char16_t unit = pick < 55   ? static_cast<char16_t>(0x3041 + random.Below(83))    // hiragana
                              : pick < 95 ? static_cast<char16_t>(0x4E00 + random.Below(6000))  // kanji
                              : pick < 99 ? u'、'
                                          : u'\xFF01';  // full-width exclamation mark
        put(std::u16string_view(&unit, 1));
      }
      put(random.Below(20) == 0 ? std::u16string_view(u"\U0001F4AC。") : std::u16string_view(u"。"));
    }
    lines.Add(line);
    line.clear();
    lines.Add(u"");
  }
  return lines.Take();
}

}  // namespace text_kinds
