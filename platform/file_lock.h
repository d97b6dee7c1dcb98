// flock(2) that waits through signals: a lock call interrupted by a signal is made again, so a
// caller that waits for a lock never goes on without it.
#pragma once

namespace platform {

// flock(fd, operation) repeated while it fails with EINTR; returns 0 or -1 with errno set.
int FlockRetry(int fd, int operation);

}  // namespace platform
