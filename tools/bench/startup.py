#!/usr/bin/python3
"""Times the start of kelmopad to its first frame against `dialog --msgbox`
measured in the same run, and counts the shared libraries each has mapped
by then.

Both run in a pseudo-terminal of 80 x 25 (TERM=xterm-256color, LANG=C.UTF-8);
the time runs from the start of the process to the moment the last bytes of
its first frame have arrived: kelmopad's three panels on the demo setup (a
run that reads no archive: no file is chosen), dialog's box with its text.
A cursor position request is answered at once, as a local terminal does,
and no emulator works on the bytes, so that only the programs are timed.
The runs of the two alternate, and the medians are compared. Run by hand:

    tools/bench/startup.py build/kelmopad [RUNS]

(by default 60 runs of each).
"""

import fcntl
import os
import select
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "..")

DIALOG_TEXT = b"The first frame"
KELMOPAD_MARK = b"FILEECHO INFO"   # the last of the three panels, drawn in the first frame
CURSOR_REQUEST = b"\x1b[6n"
CURSOR_REPLY = b"\x1b[5;1R"


def libraries(pid):
    with open("/proc/%d/maps" % pid) as maps:
        paths = {line.split(None, 5)[5].strip() for line in maps if len(line.split(None, 5)) == 6}
    return sorted(os.path.basename(p) for p in paths if p.startswith("/") and ".so" in os.path.basename(p))


def first_frame(argv, mark, cwd=None, env=None):
    """Seconds from the start to the first frame, and the libraries then mapped."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm-256color", "LANG": "C.UTF-8"}
    environment.update(env or {})

    def own_terminal():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    started = time.perf_counter()
    process = subprocess.Popen(argv, cwd=cwd, env=environment, stdin=slave, stdout=slave, stderr=slave,
                               preexec_fn=own_terminal, close_fds=True)
    try:
        output, answered = b"", 0
        while mark not in output:
            ready, _, _ = select.select([master], [], [], 5)
            if not ready:
                raise RuntimeError("%s drew no first frame:\n%r" % (argv[0], output[-300:]))
            output += os.read(master, 65536)
            while output.count(CURSOR_REQUEST) > answered:
                os.write(master, CURSOR_REPLY)
                answered += 1
        return time.perf_counter() - started, libraries(process.pid)
    finally:
        process.kill()
        process.wait()
        os.close(master)
        os.close(slave)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    kelmopad = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    dialog = shutil.which("dialog")
    if dialog is None:
        sys.exit("dialog is not installed (tools/install-deps installs it)")
    with tempfile.TemporaryDirectory() as tmp:
        drive = os.path.join(tmp, "c")
        shutil.copytree(os.path.join(SOURCE, "examples", "drive_c"), drive)
        work = os.path.join(drive, "FIDO", "KELMO")
        env = {"KELMOPAD_DRIVES": "C=" + drive}
        ours, theirs = [], []
        for _ in range(runs):
            seconds, our_libraries = first_frame([kelmopad], KELMOPAD_MARK, cwd=work, env=env)
            ours.append(seconds)
            seconds, their_libraries = first_frame([dialog, "--msgbox", DIALOG_TEXT, "5", "40"], DIALOG_TEXT)
            theirs.append(seconds)
    ours_median, theirs_median = statistics.median(ours), statistics.median(theirs)
    print("start to the first frame, median of %d runs of each, alternating:" % runs)
    print("  kelmopad          %6.2f ms   %d shared libraries: %s"
          % (ours_median * 1000, len(our_libraries), " ".join(our_libraries)))
    print("  dialog --msgbox   %6.2f ms   %d shared libraries: %s"
          % (theirs_median * 1000, len(their_libraries), " ".join(their_libraries)))
    print("  ratio             %6.2fx" % (ours_median / theirs_median))


if __name__ == "__main__":
    main()
