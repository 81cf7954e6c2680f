"""Runs a program the way a shell with job control does, for the tests of
Ctrl+Z: the program gets a process group of its own and the terminal's
foreground; when it stops, this shell takes the terminal back, prints a
line of its own and, as "fg" does, hands the terminal back and continues
the program. The program's exit status is this shell's.

    job_shell.py PROGRAM [ARGUMENT...]
"""

import os
import signal
import sys

STOPPED_LINE = "[1]+  Stopped; fg"
TERMINAL = 0


def run(argv):
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    pid = os.fork()
    if pid == 0:
        os.setpgid(0, 0)
        os.tcsetpgrp(TERMINAL, os.getpgrp())
        signal.signal(signal.SIGTTOU, signal.SIG_DFL)
        os.execv(argv[0], argv)
    try:
        os.setpgid(pid, pid)
    except PermissionError:   # the child has run its program already, in its own group
        pass
    os.tcsetpgrp(TERMINAL, pid)
    while True:
        _, status = os.waitpid(pid, os.WUNTRACED)
        if not os.WIFSTOPPED(status):
            return os.waitstatus_to_exitcode(status)
        os.tcsetpgrp(TERMINAL, os.getpgrp())
        sys.stdout.write(STOPPED_LINE + "\n")
        sys.stdout.flush()
        os.tcsetpgrp(TERMINAL, pid)
        os.killpg(pid, signal.SIGCONT)


if __name__ == "__main__":
    status = run(sys.argv[1:])
    sys.exit(status if status >= 0 else 128 - status)
