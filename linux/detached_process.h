#pragma once

#include <sys/types.h>

#include <functional>
#include <initializer_list>
#include <optional>

namespace clipquote {

// Starts `body` in a process that outlives its caller, and returns once that
// process has started: the id of its session (and of its process group),
// none when it could not be started. The process is a child of a session of
// its own (no terminal, no parent that waits for it), in /, its standard
// streams on /dev/null, every descriptor of the caller closed but those
// `kept` (each at the number it has), SIGPIPE ignored: a reader gone, or a
// lost connection, is an error to handle, not a signal that ends it.
// `body`'s result is its status. It is a copy of the caller (fork): call it
// from a single thread.
std::optional<pid_t> StartDetachedProcess(std::initializer_list<int> kept, const std::function<int()>& body);

// The caller's copy of a descriptor that a detached process goes on with,
// on /dev/null from now on: whatever the caller does with it afterwards,
// such as tearing down the connection it belonged to, reaches no one.
void LeadNowhere(int descriptor);

}  // namespace clipquote
