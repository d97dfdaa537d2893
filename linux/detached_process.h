#pragma once

#include <sys/types.h>

#include <functional>
#include <initializer_list>
#include <optional>

namespace clipquote {

// Starts `body` in a process that outlives its caller, and returns once it
// is forked: its id, which is also that of its session and process group
// once it has made them, none when it could not be started. The process is
// the first of a session of its own (no terminal), in /, its standard
// streams on /dev/null, every descriptor of the caller closed but those
// `kept` (each at the number it has), SIGPIPE ignored: a reader gone, or a
// lost connection, is an error to handle, not a signal that ends it.
// `body`'s result is its status. It is a copy of the caller (fork): call it
// from a single thread. It is the caller's child, never waited for: call it
// from a process that ends soon after (a press), whose end hands it to the
// system's reaper, so that one that ends first is a zombie only until then.
std::optional<pid_t> StartDetachedProcess(std::initializer_list<int> kept, const std::function<int()>& body);

// The caller's copy of a descriptor that a detached process goes on with,
// on /dev/null from now on: whatever the caller does with it afterwards,
// such as tearing down the connection it belonged to, reaches no one.
void LeadNowhere(int descriptor);

}  // namespace clipquote
