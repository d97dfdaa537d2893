#include "quoting/quoting.h"

#include <utility>

namespace quoting {

std::u16string ChoosePrefix(std::u16string argumentText) {
  if (argumentText.empty()) {
    return std::u16string(kDefaultPrefix);
  }
  return argumentText;
}

}  // namespace quoting
