/*
 * An empty argument selects kDefaultPrefix; otherwise the caller's view is returned, uncopied.
 */
#include "quoting/quoting.h"

namespace quoting {

std::u16string_view ChoosePrefix(std::u16string_view argumentText) noexcept {
  return argumentText.empty() ? kDefaultPrefix : argumentText;
}

}  // namespace quoting
