"""Runs DOS commands in Debian's DOSBox, headless, with C: mounted on a host
directory: the DOS environment that the batch files are written for."""

import os
import shutil
import subprocess
import tempfile

AVAILABLE = shutil.which("dosbox") is not None
DOS_NAMES = os.environ.get("KELMO_DOS_NAMES", "kelmo-dos-names")


def kelmopad_names(directory):
    """The names kelmopad gives a host directory's entries, in listing order:
    [(DOS name, fault, host name)], all as bytes."""
    out = subprocess.run([DOS_NAMES, directory], check=True, stdout=subprocess.PIPE).stdout
    return [tuple(line.split(b"\t")) for line in out.splitlines()]


def run_batch(drive, lines, timeout=300, drives=None):
    """Writes lines into C:\\RUN.BAT on the host directory drive and runs it
    in DOSBox with that directory as C: (and drives, {letter: directory},
    mounted too)."""
    with open(os.path.join(drive, "RUN.BAT"), "wb") as f:
        f.write(b"@echo off\r\n" + b"".join(line + b"\r\n" for line in lines))
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HOME=home)
        mounts = []
        for letter, directory in (drives or {}).items():
            mounts += ["-c", "mount %s %s" % (letter.lower(), directory)]
        subprocess.run(["dosbox", "-noconsole", "-c", "mount c " + drive] + mounts + ["-c", "c:",
                        "-c", "call c:\\run.bat", "-c", "exit"],
                       env=env, cwd=home, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=timeout, check=True)
    os.remove(os.path.join(drive, "RUN.BAT"))


def tmpfs_root():
    """A directory on a tmpfs, where listings come newest first, or None."""
    for place in ("/dev/shm", os.environ.get("XDG_RUNTIME_DIR", "")):
        if place and os.path.isdir(place) and os.access(place, os.W_OK):
            return place
    return None
