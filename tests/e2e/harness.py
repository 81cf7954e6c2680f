"""Runs a program in a pseudo-terminal and reads its screen back.

A Session starts the program on a fresh pseudo-terminal of a given size,
with the terminal type and environment asked for, as the controlling
terminal of a session of its own. Everything the program writes to the
terminal is kept (``output``) and fed to a terminal emulator (pyte), whose
screen can be read as text or cell by cell with the cell's colours. The
emulator answers cursor position requests and keeps an alternate screen,
as xterm does. After the program has ended, ``termios_changes()`` tells
whether it left the terminal's modes as it found them.

    with Session([binary], cwd=work, cols=80, rows=25) as s:
        s.wait_for("Setting Graph Interface")
        s.send(KEYS["esc"])
        status = s.wait_exit()

Run with the system's Python (/usr/bin/python3), which has pyte.
"""

import copy
import fcntl
import os
import shutil
import resource
import select
import signal
import struct
import subprocess
import termios
import time

import pyte
from pyte import graphics

# The VGA text colours; the harness shows the terminal's 16 colours in them.
VGA = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]
# Terminal colour n (red = 1, blue = 4) is VGA colour ANSI_TO_VGA[n].
ANSI_TO_VGA = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15]

# What xterm sends for the keys that the tests press.
KEYS = {
    "enter": b"\r", "esc": b"\x1b", "tab": b"\t", "backspace": b"\x7f",
    "up": b"\x1b[A", "down": b"\x1b[B", "right": b"\x1b[C", "left": b"\x1b[D",
    "home": b"\x1b[H", "end": b"\x1b[F", "pgup": b"\x1b[5~", "pgdn": b"\x1b[6~",
    "insert": b"\x1b[2~", "delete": b"\x1b[3~", "f1": b"\x1bOP", "f10": b"\x1b[21~",
    "ctrl-c": b"\x03", "ctrl-z": b"\x1a",
}

TERMIOS_FIELDS = ["iflag", "oflag", "cflag", "lflag", "ispeed", "ospeed"]


def without_core_dumps(test):
    """Lets the programs that a test starts end by a signal without leaving
    a core file; the limit goes back when the test ends."""
    saved = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (0, saved[1]))
    test.addCleanup(resource.setrlimit, resource.RLIMIT_CORE, saved)


SOURCE = os.environ.get("KELMO_SOURCE", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def write(path, data):
    """Writes the bytes to the file, making its directories."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def copy_demo(drive):
    """Copies the demo setup to the host directory drive, made here, without
    a batch file (and the directory of its confirmed file) that a demo run
    left in the source tree; gives the directory of its KELMOPAD.CTL."""
    shutil.copytree(os.path.join(SOURCE, "examples", "drive_c"), drive,
                    ignore=shutil.ignore_patterns("HATCH.BAT", "HATCH.KPD"))
    return os.path.join(drive, "FIDO", "KELMO")


def to_file_field(session, echo="my.files", echo_dir="C:\\FIDO\\PUB\\MYFILES\\"):
    """Takes a form waiting in its echo field to its file field, with the
    echo's directory that the field opens with deleted."""
    session.wait_for("FILEECHO NAME")
    session.send(echo + "\r")
    session.wait_for(echo_dir)
    session.send(KEYS["backspace"] * len(echo_dir))
    return session


def palette_256(n):
    """The RGB value of entry n of the xterm 256-colour palette."""
    if n < 16:
        return VGA[ANSI_TO_VGA[n]]
    if n < 232:
        levels = (0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF)
        i = n - 16
        return (levels[i // 36], levels[i // 6 % 6], levels[i % 6])
    v = 8 + (n - 232) * 10
    return (v, v, v)


def _hex(rgb):
    return "%02x%02x%02x" % rgb


class _Screen(pyte.Screen):
    """pyte's screen with an alternate screen, RGB colours for all SGR forms
    and answers to cursor position requests."""

    def __init__(self, cols, rows, answer):
        super().__init__(cols, rows)
        self._answer = answer
        self._main = None
        self.alternate = False

    # Colours are kept as "rrggbb" or "default".
    def select_graphic_rendition(self, *attrs):
        attrs = list(attrs) or [0]
        cur = self.cursor.attrs
        while attrs:
            a = attrs.pop(0)
            if a == 0:
                cur = self.default_char
            elif a == 1:
                cur = cur._replace(bold=True)
            elif a == 22:
                cur = cur._replace(bold=False)
            elif a == 7:
                cur = cur._replace(reverse=True)
            elif a == 27:
                cur = cur._replace(reverse=False)
            elif a in graphics.TEXT:
                name = graphics.TEXT[a]
                cur = cur._replace(**{name[1:]: name.startswith("+")})
            elif 30 <= a <= 37:
                cur = cur._replace(fg=_hex(palette_256(a - 30)))
            elif 40 <= a <= 47:
                cur = cur._replace(bg=_hex(palette_256(a - 40)))
            elif 90 <= a <= 97:
                cur = cur._replace(fg=_hex(palette_256(a - 90 + 8)))
            elif 100 <= a <= 107:
                cur = cur._replace(bg=_hex(palette_256(a - 100 + 8)))
            elif a == 39:
                cur = cur._replace(fg="default")
            elif a == 49:
                cur = cur._replace(bg="default")
            elif a in (38, 48) and attrs:
                key = "fg" if a == 38 else "bg"
                kind = attrs.pop(0)
                if kind == 5 and attrs:
                    cur = cur._replace(**{key: _hex(palette_256(attrs.pop(0)))})
                elif kind == 2 and len(attrs) >= 3:
                    rgb = (attrs.pop(0), attrs.pop(0), attrs.pop(0))
                    cur = cur._replace(**{key: _hex(rgb)})
        self.cursor.attrs = cur

    def set_mode(self, *modes, **kwargs):
        if kwargs.get("private") and any(m in (47, 1047, 1049) for m in modes):
            if not self.alternate:
                if 1049 in modes:
                    self.save_cursor()
                self._main = copy.deepcopy(self.buffer)
                self.alternate = True
                self.erase_in_display(2)
            modes = [m for m in modes if m not in (47, 1047, 1049)]
        super().set_mode(*modes, **kwargs)

    def reset_mode(self, *modes, **kwargs):
        if kwargs.get("private") and any(m in (47, 1047, 1049) for m in modes):
            if self.alternate:
                self.buffer.clear()
                self.buffer.update(self._main)
                self.dirty.update(range(self.lines))
                self.alternate = False
                if 1049 in modes:
                    self.restore_cursor()
            modes = [m for m in modes if m not in (47, 1047, 1049)]
        super().reset_mode(*modes, **kwargs)

    def report_device_status(self, mode):
        if mode == 6:
            self.write_process_input("\x1b[%d;%dR" % (self.cursor.y + 1, self.cursor.x + 1))
        elif mode == 5:
            self.write_process_input("\x1b[0n")

    def write_process_input(self, data):
        self._answer(data.encode())


def _utf8_locale(env):
    """Whether the locale that the environment chooses is a UTF-8 one."""
    name = env.get("LC_ALL") or env.get("LC_CTYPE") or env.get("LANG") or "C"
    return "utf-8" in name.lower() or "utf8" in name.lower()


def _rgb(colour):
    if colour in (None, "default") or len(colour) != 6:
        return None
    try:
        return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
    except ValueError:
        return None


class Session:
    """One run of a program in a pseudo-terminal of cols x rows."""

    def __init__(self, argv, cwd=None, env=None, cols=80, rows=25,
                 term="xterm-256color", stdout_path=None, answer_cursor=True,
                 inherit_env=False, erase=None, stderr_path=None):
        base = dict(os.environ) if inherit_env else {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.environ.get("HOME", "/tmp"),
            "LANG": "C.UTF-8",
        }
        base["TERM"] = term
        base.update(env or {})
        self.cols, self.rows = cols, rows
        self.answer_cursor = answer_cursor
        self.output = b""
        self.status = None
        self._master, self._slave = os.openpty()
        self._set_size(cols, rows)
        if erase is not None:   # as "stty erase" sets the terminal's erase character
            modes = termios.tcgetattr(self._slave)
            modes[6][termios.VERASE] = erase
            termios.tcsetattr(self._slave, termios.TCSANOW, modes)
        self._modes_before = termios.tcgetattr(self._slave)
        self.screen = _Screen(cols, rows, self._answer)
        self._stream = pyte.ByteStream(self.screen)
        if not _utf8_locale(base):
            # A terminal set up for that locale: bytes are characters, and
            # the character set shifts draw its line-drawing set.
            self._stream.use_utf8 = False
        self._stdout_file = open(stdout_path, "wb") if stdout_path else None
        self._stderr_file = open(stderr_path, "wb") if stderr_path else None
        slave = self._slave

        def become_session_leader():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen(
            argv, cwd=cwd, env=base, stdin=slave,
            stdout=self._stdout_file or slave, stderr=self._stderr_file or slave,
            preexec_fn=become_session_leader, close_fds=True)
        os.set_blocking(self._master, False)

    # --- input ---------------------------------------------------------

    def send(self, data, settle=0.02):
        """Types bytes (or text, sent as UTF-8) at the terminal, then reads
        what the program writes for up to settle seconds."""
        if isinstance(data, str):
            data = data.encode()
        os.write(self._master, data)
        if settle:
            self.pump(settle)

    def key(self, name):
        self.send(KEYS[name])

    def signal(self, sig):
        """Sends a signal to the program's process group."""
        os.killpg(self.process.pid, sig)

    def hang_up(self):
        """Closes the terminal as a window that the user shuts: the master side
        goes away, and the program's terminal is hung up."""
        os.close(self._master)
        self._master = None

    def resize(self, cols, rows):
        """Changes the terminal's size; the program gets SIGWINCH."""
        self.cols, self.rows = cols, rows
        self.screen.resize(rows, cols)
        self._set_size(cols, rows)
        self.pump(0.05)

    # --- output --------------------------------------------------------

    def pump(self, timeout=0.05):
        """Reads what the program wrote, waiting up to timeout for the first bytes."""
        if self._master is None:
            time.sleep(timeout)
            return False
        got = False
        while True:
            ready, _, _ = select.select([self._master], [], [], 0 if got else timeout)
            if not ready:
                return got
            try:
                data = os.read(self._master, 65536)
            except (BlockingIOError, InterruptedError):
                continue
            except OSError:
                return got
            if not data:
                return got
            got = True
            self.output += data
            self._stream.feed(data)

    def wait_until(self, predicate, timeout=5.0, what="condition"):
        deadline = time.monotonic() + timeout
        while True:
            if predicate():
                return True
            if time.monotonic() > deadline:
                raise TimeoutError("%s not met within %.1f s; screen:\n%s" % (what, timeout, self.screen_text()))
            self.pump(0.05)
            if self.process.poll() is not None:
                self.pump(0.05)
                if predicate():
                    return True

    def wait_for(self, text, timeout=5.0):
        """Waits until text stands somewhere on the screen."""
        return self.wait_until(lambda: text in self.screen_text(), timeout, repr(text))

    def wait_output(self, data, timeout=5.0):
        """Waits until the bytes written so far contain data."""
        if isinstance(data, str):
            data = data.encode()
        return self.wait_until(lambda: data in self.output, timeout, repr(data))

    def wait_exit(self, timeout=10.0):
        """Waits for the program to end; its status (negative: killed by that signal)."""
        deadline = time.monotonic() + timeout
        while self.process.poll() is None:
            if time.monotonic() > deadline:
                raise TimeoutError("program still running; screen:\n" + self.screen_text())
            self.pump(0.05)
        while self.pump(0.1):
            pass
        self.status = self.process.returncode
        return self.status

    # --- the screen ----------------------------------------------------

    def line(self, row):
        buf = self.screen.buffer[row]
        return "".join(buf[col].data for col in range(self.cols))

    def screen_text(self):
        """The screen as lines, trailing blanks kept."""
        return "\n".join(self.line(r) for r in range(self.rows))

    def cell(self, col, row):
        """(character, foreground RGB, background RGB); None for the default colour."""
        c = self.screen.buffer[row][col]
        fg, bg = _rgb(c.fg), _rgb(c.bg)
        if c.reverse:
            fg, bg = bg, fg
        return c.data, fg, bg

    @property
    def cursor(self):
        return self.screen.cursor.x, self.screen.cursor.y

    @property
    def cursor_visible(self):
        return not self.screen.cursor.hidden

    @property
    def alternate_screen(self):
        return self.screen.alternate

    # --- the terminal afterwards --------------------------------------

    def termios_changes(self):
        """The termios fields (and control characters) that differ from the start."""
        now = termios.tcgetattr(self._slave)
        changes = [name for name, a, b in zip(TERMIOS_FIELDS, self._modes_before, now) if a != b]
        if self._modes_before[6] != now[6]:
            changes.append("cc")
        return changes

    def pending_input(self):
        """Bytes typed at the terminal that nobody has read."""
        buf = struct.pack("i", 0)
        return struct.unpack("i", fcntl.ioctl(self._slave, termios.FIONREAD, buf))[0]

    # --- pictures -----------------------------------------------------

    def save_png(self, path, font="/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", size=16):
        """Draws the screen into a PNG (needs python3-pil)."""
        from PIL import Image, ImageDraw, ImageFont
        face = ImageFont.truetype(font, size)
        w, h = int(size * 0.6 + 0.5), int(size * 1.25 + 0.5)
        img = Image.new("RGB", (self.cols * w, self.rows * h))
        draw = ImageDraw.Draw(img)
        for row in range(self.rows):
            for col in range(self.cols):
                ch, fg, bg = self.cell(col, row)
                x, y = col * w, row * h
                draw.rectangle([x, y, x + w - 1, y + h - 1], fill=bg or (0, 0, 0))
                if ch.strip():
                    draw.text((x, y), ch, font=face, fill=fg or (0xAA, 0xAA, 0xAA))
        if self.cursor_visible:
            x, y = self.cursor
            draw.rectangle([x * w, y * h + h - 3, x * w + w - 1, y * h + h - 1], fill=(0xFF, 0xFF, 0xFF))
        img.save(path)

    # --- the end ------------------------------------------------------

    def close(self):
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()
        for fd in (self._master, self._slave):
            if fd is None:
                continue
            try:
                os.close(fd)
            except OSError:
                pass
        for kept in (self._stdout_file, self._stderr_file):
            if kept:
                kept.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- inside -------------------------------------------------------

    def _answer(self, data):
        if self.answer_cursor:
            os.write(self._master, data)

    def _set_size(self, cols, rows):
        fcntl.ioctl(self._slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
