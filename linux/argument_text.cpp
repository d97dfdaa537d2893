/*
 * Joins the arguments with blanks, so an empty argument still adds its own blank.
 */
#include "linux/argument_text.h"

namespace clipquote {

std::string ArgumentText(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) {
      text += ' ';
    }
    text += argv[i];
  }
  return text;
}

}  // namespace clipquote
