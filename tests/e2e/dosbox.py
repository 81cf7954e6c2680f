"""Runs DOS commands in Debian's DOSBox, headless, with C: mounted on a host
directory: the DOS environment that the batch files are written for.

Every run is bounded: the child may write no file larger than FILE_LIMIT
(a device name can make DOSBox write without end) and is killed with
SIGKILL when its time is up (DOSBox ignores SIGTERM, and a device read can
wait for ever). Only the process started here is ever killed."""

import os
import resource
import shutil
import subprocess
import tempfile

AVAILABLE = shutil.which("dosbox") is not None
DOS_NAMES = os.environ.get("KELMO_DOS_NAMES", "kelmo-dos-names")
FILE_LIMIT = 64 << 20

# Fast and quiet: the batch files copy files, they need no real PC's pace.
CONFIG = b"""[sdl]
output=surface
[render]
frameskip=10
[cpu]
core=dynamic
cycles=max
[mixer]
nosound=true
[midi]
mpu401=none
[speaker]
pcspeaker=false
tandy=off
[dos]
xms=true
ems=true
umb=true
"""


class DosBoxFailed(Exception):
    """DOSBox did not end by itself: killed at its time-out, or stopped by
    the file-size limit or a signal."""


def unescape_name(field):
    """A name as kelmo-dos-names prints it back as bytes: it writes a
    backslash, Tab, line feed and carriage return as \\\\, \\t, \\n and \\r."""
    out = bytearray()
    i = 0
    while i < len(field):
        c = field[i]
        if c == 0x5C and i + 1 < len(field):
            nxt = field[i + 1:i + 2]
            out += {b"\\": b"\\", b"t": b"\t", b"n": b"\n", b"r": b"\r"}.get(nxt, b"\\" + nxt)
            i += 2
        else:
            out.append(c)
            i += 1
    return bytes(out)


def kelmopad_names(directory):
    """The names kelmopad gives a host directory's entries, in listing order:
    [(DOS name, fault, host name)], all as bytes."""
    out = subprocess.run([DOS_NAMES, directory], check=True, stdout=subprocess.PIPE).stdout
    return [tuple(unescape_name(field) for field in line.split(b"\t")) for line in out.split(b"\n") if line]


def _limit_file_size():
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_LIMIT, FILE_LIMIT))


def run_dosbox(drive, commands, timeout):
    """Starts DOSBox with the host directory drive as C:, runs the shell
    commands and exits. Returns the exit status, or None when it had to be
    killed at its time-out."""
    with tempfile.TemporaryDirectory() as home:
        conf = os.path.join(home, "kelmo.conf")
        with open(conf, "wb") as f:
            f.write(CONFIG)
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=home)
        args = ["dosbox", "-conf", conf, "-c", "mount c " + drive, "-c", "c:"]
        for command in commands:
            args += ["-c", command]
        args += ["-c", "exit"]
        child = subprocess.Popen(args, env=env, cwd=home, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, preexec_fn=_limit_file_size)
        try:
            return child.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
            return None


def run_batch(drive, lines, timeout=300, drives=None):
    """Writes lines into C:\\RUN.BAT on the host directory drive and runs it
    in DOSBox with that directory as C: (and drives, {letter: directory},
    mounted too); DosBoxFailed unless it ends by itself."""
    batch = os.path.join(drive, "RUN.BAT")
    with open(batch, "wb") as f:
        f.write(b"@echo off\r\n" + b"".join(line + b"\r\n" for line in lines))
    mounts = ["mount %s %s" % (letter.lower(), directory) for letter, directory in (drives or {}).items()]
    try:
        status = run_dosbox(drive, mounts + ["call c:\\run.bat"], timeout)
    finally:
        os.remove(batch)
    if status is None:
        raise DosBoxFailed("DOSBox killed after %d s" % timeout)
    if status != 0:
        raise DosBoxFailed("DOSBox ended with status %d" % status)


def tmpfs_root():
    """A directory on a tmpfs, where listings come newest first, or None."""
    for place in ("/dev/shm", os.environ.get("XDG_RUNTIME_DIR", "")):
        if place and os.path.isdir(place) and os.access(place, os.W_OK):
            return place
    return None
