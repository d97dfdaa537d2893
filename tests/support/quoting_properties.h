#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quoting/quoting.h"
#include "tests/support/reference_model.h"

// What quoting must do for any text and prefix: PrefixLines agrees with the
// reference model, QuotedLength says how long that is, and WriteUnquoted
// gives the text back from it. The property test and the fuzz targets check
// the same with this one function, without a test framework: it names the
// first property that does not hold, or gives nullopt when they all do.
inline std::optional<std::string> BrokenQuotingProperty(std::u16string_view text, std::u16string_view prefix) {
  const std::u16string quoted = quoting::PrefixLines(text, prefix);
  if (quoted != ReferencePrefixLines(text, prefix)) {
    return "PrefixLines differs from the reference model";
  }
  if (quoting::QuotedLength(text, prefix) != quoted.size()) {
    return "QuotedLength is not the length of PrefixLines";
  }
  // Exactly as much room as WriteUnquoted may need, so that ASan sees any
  // write past it.
  std::vector<char16_t> original(quoted.size());
  const std::size_t length = quoting::WriteUnquoted(quoted, prefix, original.data());
  if (std::u16string_view(original.data(), length) != text) {
    return "WriteUnquoted does not give the text back";
  }
  return std::nullopt;
}

// The same for a Linux text, which has no unquoting.
inline std::optional<std::string> BrokenQuotingProperty(std::string_view text, std::string_view prefix) {
  const std::string quoted = quoting::PrefixLines(text, prefix);
  if (quoted != ReferencePrefixLines(text, prefix)) {
    return "PrefixLines of bytes differs from the reference model";
  }
  if (quoting::QuotedLength(text, prefix) != quoted.size()) {
    return "QuotedLength of bytes is not the length of PrefixLines";
  }
  // A block of exactly the quoted size, so that ASan sees any store past it.
  const std::unique_ptr<char[]> exact(new char[quoted.size()]);
  quoting::WriteQuoted(text, prefix, exact.get());
  if (std::string_view(exact.get(), quoted.size()) != quoted) {
    return "WriteQuoted of bytes differs from PrefixLines";
  }
  // The text at the head of a block of exactly the quoted size, quoted over
  // itself.
  const std::unique_ptr<char[]> inPlace(new char[quoted.size()]);
  std::copy(text.begin(), text.end(), inPlace.get());
  quoting::QuoteInPlace(inPlace.get(), text.size(), quoted.size(), prefix);
  if (std::string_view(inPlace.get(), quoted.size()) != quoted) {
    return "QuoteInPlace differs from PrefixLines";
  }
  return std::nullopt;
}
