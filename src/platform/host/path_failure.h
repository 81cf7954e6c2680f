#pragma once
// The last DOS path that a file operation could not use, told in the host's
// terms: the host path it stood for and the host's reason. The run stops on
// such a path with its own DOS lines on standard output; this line goes to
// standard error beside them, so that a user who sees "C:\..." learns where
// that is. Only the platform's own files include this.

#include <string>
#include <string_view>

// Notes that the operation on dosPath failed with the DOS error; hostErrno
// is the host's error of the call that failed, 0 when no host call did (a
// name that its directory does not hold). The failure is the current
// operation's until SettlePathFailure.
void NotePathFailure(std::string_view dosPath, int dosError, int hostErrno);

// The same for a host path, which needs no telling where it is:
// "kelmopad: PATH: <reason>". A failure found before any host call (an
// entry that is no regular file) has hostErrno 0 and is told as such.
void NoteHostPathFailure(std::string_view hostPath, int hostErrno);

// The caller has taken the failure as an error of its own: it is no longer
// the current operation's, but stays known for its path.
void SettlePathFailure();

// Forgets the last failure, as at the start of a run.
void ForgetPathFailure();

// "kelmopad: C:\X is /x on this host: <reason>" and a line end: for the
// current operation's failure, or for the last failure on dosPath; empty
// when none is noted.
std::string CurrentFailureLine();
std::string FailureLineFor(std::string_view dosPath);
