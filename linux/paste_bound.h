/*
 * Gives kPasteBoundMs as a chrono duration, so that its unit is typed.
 */
#pragma once

#include <chrono>

#include "app/paste_bound.h"

namespace clipquote {

inline constexpr std::chrono::milliseconds kPasteBound{kPasteBoundMs};

}  // namespace clipquote
