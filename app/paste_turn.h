#pragma once

#include "app/read_deadline.h"

namespace clipquote {

// Presses of clipquote-paste that overlap take turns, so that each quotes
// and pastes the original that the one before gave back: a named mutex of
// the user's session, held for the whole press. Windows lets go of it
// however its holder ends.
class PasteTurn {
 public:
  // Waits for a press that holds the turn as long as a press can take.
  static constexpr DWORD kWaitMs = 30000;

  // Waits for the turn; false when it could not be had.
  bool Take() noexcept;
  ~PasteTurn();

 private:
  KernelHandle mutex_;
  bool held_ = false;
};

}  // namespace clipquote
