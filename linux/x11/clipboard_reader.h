#pragma once

#include <expected>
#include <functional>
#include <optional>

#include "linux/press_result.h"
#include "linux/x11/serve_atoms.h"
#include "linux/x11/serve_connection.h"
#include "linux/x11/served_text.h"

namespace clipquote::x11 {

// The text on the X clipboard (CLIPBOARD), as UTF-8 or the bytes it came
// as, with the password manager's hint when its owner offers one, and the
// server time at which its owner was asked for them: none when there is
// nothing to quote (no owner, no text target, an empty text).
// Failures say why; none of them changes the clipboard. A request that its
// owner leaves unanswered hands the connection, with everything it made, to
// a keeper (kept_request.h): `beforeHandOver` is called first, to let go of
// what must not be kept with it. After a read that hands nothing over, the
// connection hears nothing more of the owner, and may go on serving.
std::expected<std::optional<ServedText>, PressResult> ReadClipboard(const XDisplay& display, const ServeAtoms& atoms,
                                                                    const std::function<void()>& beforeHandOver);

}  // namespace clipquote::x11
