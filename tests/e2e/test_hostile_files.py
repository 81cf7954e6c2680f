"""Setups that a hostile or broken system gives the run: an area table or
control file that is no plain file is answered at once; an interrupt,
terminate or a closed terminal ends a long table scan within a second, as
it ends a wait for a key; a run out of file descriptors says so; a control
file saved with a byte order mark still reads from its first line."""

import os
import re
import signal
import socket
import tempfile
import time
import unittest

from harness import KEYS, Session, copy_demo

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")

START_LINES = (b"\n(*) Starting Kelmo Shell v3.0beta 12.11.96\n(*) Reading KELMOPAD.CTL.\n"
               b"(*) Analising memory resources.\n(*) Setting Graph Interface.\n\n")
CANCEL_LINES = b"(@) Terminated by user. Exit with errorlevel 1.\n(@) Thanks for use Kelmo Shell v3.0beta !\n"
TABLE = b"C:\\FIDO\\KELMO\\KELMO.TBL"
# What the lookup (Enter) and the picker (Down) print for a table they cannot open.
REFUSALS = {"lookup": (b"\r", b"(!) Can`t open " + TABLE + b" !\n"),
            "picker": (KEYS["down"], b"(!) Can`t open" + TABLE + b" !\n")}
ENDLESS_SIZE = 1 << 40   # a sparse table of zeros: one line that takes minutes to read past


class HostileFiles(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.drive = os.path.join(self.tmp.name, "c")
        self.kelmo = copy_demo(self.drive)
        self.table = os.path.join(self.kelmo, "KELMO.TBL")

    def tearDown(self):
        self.tmp.cleanup()

    def start(self, log, wait=True, argv=(KELMOPAD,)):
        session = Session(list(argv), cwd=self.kelmo, env={"KELMOPAD_DRIVES": "C=" + self.drive},
                          stdout_path=log)
        self.addCleanup(session.close)
        if wait:
            session.wait_for("FILEECHO NAME")
        return session

    def replace_table(self, make):
        os.remove(self.table)
        make(self.table)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def assert_terminal_put_back(self, session):
        self.assertEqual(session.termios_changes(), [])
        self.assertFalse(session.alternate_screen)
        self.assertTrue(session.cursor_visible)

    def test_a_table_that_is_no_plain_file_cannot_be_opened(self):
        def bind_socket(path):
            sock = socket.socket(socket.AF_UNIX)
            sock.bind(path)
            self.addCleanup(sock.close)
        kinds = {"fifo": os.mkfifo, "zero device": lambda p: os.symlink("/dev/zero", p), "socket": bind_socket}
        for kind, make in kinds.items():
            for reader, (keys, refusal) in REFUSALS.items():
                with self.subTest(kind=kind, reader=reader):
                    self.replace_table(make)
                    log = os.path.join(self.tmp.name, "log")
                    session = self.start(log)
                    session.send(b"my.files" + keys if reader == "lookup" else keys, settle=0)
                    self.assertEqual(session.wait_exit(timeout=3), 1)
                    self.assertEqual(self.read(log), START_LINES + refusal)
                    self.assert_terminal_put_back(session)

    def test_a_control_file_that_is_no_plain_file_is_not_found(self):
        control = os.path.join(self.kelmo, "KELMOPAD.CTL")
        os.remove(control)
        os.mkfifo(control)
        log = os.path.join(self.tmp.name, "log")
        session = self.start(log, wait=False)
        self.assertEqual(session.wait_exit(timeout=3), 1)
        self.assertEqual(self.read(log), b"\n(*) Starting Kelmo Shell v3.0beta 12.11.96\n(*) Reading KELMOPAD.CTL.\n"
                                         b"(!) Not found KELMOPAD.CTL !\n(@) Program terminated with errorlevel 1.\n"
                                         b"(@) Thanks for use Kelmo Shell v2.0beta 12.11.96 !\n")

    def test_a_signal_or_a_closed_terminal_ends_a_long_table_scan(self):
        with open(self.table, "wb") as f:
            f.truncate(ENDLESS_SIZE)
        ends = {"terminate": lambda s: s.signal(signal.SIGTERM),
                "interrupt": lambda s: s.signal(signal.SIGINT),
                "hang-up": lambda s: s.signal(signal.SIGHUP),
                "closed terminal": lambda s: s.hang_up()}
        for name, end in ends.items():
            for reader, (keys, _) in REFUSALS.items():
                with self.subTest(end=name, reader=reader):
                    log = os.path.join(self.tmp.name, "log")
                    session = self.start(log)
                    session.send(b"my.files" + keys if reader == "lookup" else keys, settle=0.3)
                    self.assertIsNone(session.process.poll(), "still reading the table")
                    sent = time.monotonic()
                    end(session)
                    self.assertEqual(session.wait_exit(timeout=3), 1)
                    self.assertLess(time.monotonic() - sent, 1.0)
                    self.assertEqual(self.read(log), START_LINES + CANCEL_LINES)
                    if name != "closed terminal":   # a terminal hung up has no modes left to read
                        self.assert_terminal_put_back(session)

    # The sanitizers' runtime opens descriptors of its own, which a limit of
    # four leaves it no room for.
    @unittest.skipIf(os.environ.get("KELMO_SANITIZED") == "1", "the sanitizers need descriptors below the limit")
    def test_a_run_out_of_file_descriptors_says_so(self):
        log = os.path.join(self.tmp.name, "log")
        session = self.start(log, wait=False, argv=["/bin/sh", "-c", 'ulimit -n 4 && exec "$0"', KELMOPAD])
        self.assertEqual(session.wait_exit(), 4)
        self.assertRegex(self.read(log), rb"^" + re.escape(START_LINES[:-len(b"(*) Setting Graph Interface.\n\n")]) +
                         rb"Runtime error 004 at [0-9A-F]{4}:[0-9A-F]{4}\.\n$")
        self.assertEqual(session.termios_changes(), [])

    def test_a_control_file_with_a_byte_order_mark_is_read_from_its_first_line(self):
        control = os.path.join(self.kelmo, "KELMOPAD.CTL")
        with open(control, "rb") as f:
            text = f.read()
        with open(control, "wb") as f:
            f.write(b"\xef\xbb\xbfSOUND NO\r\n" + text)
        log = os.path.join(self.tmp.name, "log")
        session = self.start(log)
        session.key("esc")
        self.assertEqual(session.wait_exit(), 1)
        self.assertEqual(self.read(log), START_LINES.replace(
            b"CTL.\n", b"CTL.\n(!) KELMOPAD.CTL begins with a UTF-8 byte order mark: skipped, "
                        b"the file is read as code page 866.\n") + CANCEL_LINES)


class NoSilentEnter(unittest.TestCase):
    """In the DOS form Enter on a listed file whose name no DOS path can carry
    gets a notice of its own, never silence and never NOT FOUND!."""

    def test_a_name_no_dos_path_carries(self):
        with tempfile.TemporaryDirectory() as tmp:
            kelmo = copy_demo(os.path.join(tmp, "c"))
            for i, name in enumerate([b'a"b\\c.zip', b"x<y.zip", b"line\nfeed.zip", b"*.zip"]):
                with self.subTest(name=name):
                    upload = os.path.join(tmp, "c", "ONE%d" % i)
                    os.makedirs(upload)
                    with open(os.path.join(upload.encode(), name), "wb") as f:
                        f.write(b"x")
                    session = Session([KELMOPAD], cwd=kelmo, env={"KELMOPAD_DRIVES": "C=" + os.path.join(tmp, "c")})
                    self.addCleanup(session.close)
                    session.wait_for("FILEECHO NAME")
                    session.send("my.files\r")
                    session.wait_for("C:\\FIDO\\PUB\\MYFILES\\")
                    session.send(KEYS["backspace"] * 30 + ("C:\\ONE%d\\" % i).encode())
                    session.key("down")
                    session.wait_for("FILES")
                    session.send(KEYS["down"] * 2)
                    session.key("enter")
                    session.wait_for("CANNOT STAND IN A DOS PATH!")
                    self.assertNotIn("NOT FOUND", session.screen_text())
                    self.assertIn('FILE "C:\\ONE%d\\' % i, session.screen_text())
                    session.key("esc")
                    session.key("esc")
                    self.assertEqual(session.wait_exit(), 1)


if __name__ == "__main__":
    unittest.main()
