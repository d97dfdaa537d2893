#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The text logic of clipquote: which prefix a run uses, and the text with that
// prefix at the head of every line. Nothing here knows about the platform,
// the clipboard or any encoding. A text comes in one of two kinds, told by
// its unit type:
// - a Windows text, UTF-16 code units (char16_t), whose line break is CR LF;
// - a Linux text, bytes (char), whose line break is LF alone. Every byte is
//   kept as it is: a CR before an LF, bytes that are not UTF-8, NUL bytes.
namespace quoting {

inline constexpr char16_t kCarriageReturn = u'\r';
inline constexpr char16_t kLineFeed = u'\n';
inline constexpr std::u16string_view kDefaultPrefix = u">";
inline constexpr std::string_view kDefaultBytePrefix = ">";

// The quote prefix for a run: ">" when the argument text is empty, otherwise
// the argument text itself, untouched. The view is `argumentText` or points
// to static storage, so choosing allocates nothing and cannot fail.
std::u16string_view ChoosePrefix(std::u16string_view argumentText) noexcept;

// The number of CR LF pairs in `text` that are followed by at least one more
// unit, i.e. the places where the prefix is inserted after the first one.
std::size_t CountInnerLineBreaks(std::u16string_view text) noexcept;

// Length of the quoted text for a text of `textLength` units with
// `innerLineBreaks` inner CR LF pairs; nullopt when it does not fit in size_t.
std::optional<std::size_t> QuotedLengthFor(std::size_t textLength, std::size_t prefixLength,
                                           std::size_t innerLineBreaks) noexcept;

// Length of PrefixLines(text, prefix); nullopt when it does not fit in size_t.
std::optional<std::size_t> QuotedLength(std::u16string_view text, std::u16string_view prefix) noexcept;

// Writes the quoted text to `out`, which must hold exactly
// QuotedLength(text, prefix) units. Writes no terminator.
void WriteQuoted(std::u16string_view text, std::u16string_view prefix, char16_t* out) noexcept;

// Undoes WriteQuoted: `quoted` must be WriteQuoted's output for some text and
// this same prefix. Writes that text to `out`, which must hold at least
// quoted.size() units, and returns its length.
std::size_t WriteUnquoted(std::u16string_view quoted, std::u16string_view prefix, char16_t* out) noexcept;

// The prefix, then the text with the prefix inserted after every CR LF that
// is followed by at least one more unit. Lone CR, lone LF and LF CR are not
// line breaks. Throws std::length_error when the result cannot be held and
// std::bad_alloc when memory runs out.
std::u16string PrefixLines(std::u16string_view text, std::u16string_view prefix);

// A Linux text: as above, with LF as the line break. The prefix goes at the
// head and after every LF that is followed by at least one more byte.
std::string_view ChoosePrefix(std::string_view argumentText) noexcept;
std::size_t CountInnerLineBreaks(std::string_view text) noexcept;
std::optional<std::size_t> QuotedLength(std::string_view text, std::string_view prefix) noexcept;
void WriteQuoted(std::string_view text, std::string_view prefix, char* out) noexcept;
// WriteQuoted over the text itself, so that a text and its quoted form are
// never held at once: `buffer` holds the text in its first `textLength`
// bytes and has room for `quotedLength`, QuotedLength(text, prefix), which
// it holds the quoted text in on return. `prefix` lies outside `buffer`.
void QuoteInPlace(char* buffer, std::size_t textLength, std::size_t quotedLength, std::string_view prefix) noexcept;

// WriteQuoted of a text that comes part by part, each part quoted as it
// comes: a text read from another program is then never held unquoted. The
// parts' quoted forms, one after the other, are the whole text's; but a
// line's prefix comes with its first byte, so that a text of no bytes (no
// part, or only empty ones) quotes to nothing, not to the prefix alone.
class PartsQuoter {
 public:
  // `prefix` outlives the quoter.
  explicit PartsQuoter(std::string_view prefix) noexcept : prefix_(prefix) {}
  // Length of the next part's quoted form, after the parts quoted so far;
  // nullopt when it does not fit in size_t.
  std::optional<std::size_t> QuotedLength(std::string_view part) const noexcept;
  // Writes the next part's quoted form, exactly QuotedLength(part) bytes,
  // to `out`.
  void Quote(std::string_view part, char* out) noexcept;

 private:
  std::string_view prefix_;
  // Whether the next byte begins a line: at the start, and after an LF that
  // ended the last part. The prefix goes before it.
  bool atLineStart_ = true;
};
std::string PrefixLines(std::string_view text, std::string_view prefix);

}  // namespace quoting
