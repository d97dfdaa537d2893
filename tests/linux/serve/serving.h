#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tests/linux/serve/child_process.h"

namespace serve_test {

// The programs under test and the test's fixtures, as the build names them.
const std::string& ServeProgram();
const std::string& PressFixture();
const std::string& ClipboardManagerFixture();
const std::string& ServeFixture();

// Runs clipquote-serve with `text` on its standard input and, when given,
// `hint`'s bytes in a file of the build tree's named by --hint.
Outcome ServeText(std::string_view text, const std::optional<std::string>& hint = std::nullopt);

// What the X clipboard gives for `target`, read with xclip; nothing when
// xclip could not read it.
std::optional<std::string> ClipboardAs(const std::string& target);

// The text targets: STRING gives the text in Latin-1, the others its bytes.
inline constexpr const char* kTextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TEXT"};
inline constexpr const char* kHintTarget = "x-kde-passwordManagerHint";

}  // namespace serve_test
