#pragma once

#include <chrono>

namespace platform {

// Bounds one blocking database call on a server connection. The client library waits on its socket
// for as long as a server stays silent (a frozen server, a dead link behind a proxy); when the call
// has not returned by the deadline, one watch thread shuts the socket down, and the blocked call
// returns with the library's own connection error, which reaches the caller as a DbError.
// Made on the caller's stack around the call; a negative socket watches nothing.
class CommandDeadline {
public:
    CommandDeadline(int socket, std::chrono::milliseconds limit);
    ~CommandDeadline();
    CommandDeadline(const CommandDeadline&) = delete;
    CommandDeadline& operator=(const CommandDeadline&) = delete;

    // True when the deadline passed and the socket was shut down.
    bool expired() const;

private:
    long long id_ = 0;
};

} // namespace platform
