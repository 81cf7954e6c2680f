/*
 * Answers a pending cancel before every read attempt and retries only interrupted ones.
 */
#include "platform/host/host_read.h"

#include <cerrno>

#include <unistd.h>

#include "platform/console/console.h"

namespace {

constexpr int InterruptedReadLimit = 16;

} // namespace

ssize_t ReadHost(int fd, void* bytes, std::size_t count)
{
    for (int interrupted = 0;; ++interrupted) {
        AnswerPendingCancel();
        const ssize_t got = read(fd, bytes, count);
        // Counting starts at 0, so the 17th interrupted attempt returns -1 with EINTR.
        if (got >= 0 || errno != EINTR || interrupted == InterruptedReadLimit)
            return got;
    }
}
