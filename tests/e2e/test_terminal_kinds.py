"""The real program on the terminals that users set up: a Backspace key that
sends ^H, a locale without UTF-8 on xterm, the Linux console and a VT100,
and the libraries a run maps, with libarchive only once an archive is read
(and a run without it, whose description field stays empty)."""

import os
import tempfile
import unittest

from harness import KEYS, Session, copy_demo

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")
# A sanitizer build maps its runtimes besides the program's own libraries.
SANITIZED = os.environ.get("KELMO_SANITIZED") == "1"

BLOCKS = "\u2588\u2580\u2584\u258c\u2590\u2593"
MOST_LIBRARIES = 8


def mapped_libraries(pid):
    """The shared objects mapped into the process, by their file names."""
    with open("/proc/%d/maps" % pid) as maps:
        paths = {line.split(None, 5)[5].strip() for line in maps if len(line.split(None, 5)) == 6}
    return {os.path.basename(p) for p in paths if p.startswith("/") and ".so" in os.path.basename(p)}


class TerminalKinds(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.drive = os.path.join(self.tmp.name, "c")
        self.kelmo = copy_demo(self.drive)

    def start(self, env=None, **options):
        session = Session([KELMOPAD], cwd=self.kelmo,
                          env=dict(env or {}, KELMOPAD_DRIVES="C=" + self.drive), **options)
        self.addCleanup(session.close)
        session.wait_for("FILEECHO NAME")
        return session

    def test_backspace_that_sends_ctrl_h_deletes(self):
        """With "stty erase ^H" the byte 08h is Backspace, on terminal types
        whose terminfo says that Backspace sends 7Fh."""
        for term in ("xterm-256color", "linux"):
            with self.subTest(term):
                session = self.start(term=term, erase=b"\x08")
                session.send(b"my.filesxy\x08\x08\r")
                session.wait_for("C:\\FIDO\\PUB\\MYFILES\\")
                self.assertIn("MY.FILES ", session.line(3))
                session.key("esc")
                self.assertEqual(session.wait_exit(), 1)
                self.assertEqual(session.termios_changes(), [])

    def test_form_without_utf8(self):
        """Under LANG=C no glyph is drawn as "#": each block of the form is a
        blank in the colour its painted part has under UTF-8, and the rest
        of the screen reads as under UTF-8 with the arrow as "v"."""
        for term in ("xterm-256color", "linux", "vt100"):
            with self.subTest(term):
                utf8 = self.start(term=term)
                ascii = self.start(term=term, env={"LANG": "C"})
                for session in (utf8, ascii):
                    session.send(KEYS["down"])
                    session.wait_for("MY.FILES")
                    session.pump(0.2)
                self.assertNotIn("#", ascii.screen_text())
                blocks = 0
                for row in range(ascii.rows):
                    for col in range(ascii.cols):
                        glyph, fg, _ = utf8.cell(col, row)
                        shown = ascii.cell(col, row)
                        if glyph in BLOCKS:
                            blocks += 1
                            self.assertEqual((shown[0], shown[2]), (" ", fg), "block at %d,%d" % (col, row))
                        elif glyph == "\u25bc":
                            self.assertEqual(shown[0], "v")
                        else:
                            self.assertEqual(shown[0], glyph, "cell %d,%d" % (col, row))
                self.assertGreater(blocks, 150, "the panels' sides and shadows were compared")

    def test_libarchive_is_mapped_only_when_an_archive_is_read(self):
        session = self.start()
        libraries = mapped_libraries(session.process.pid)
        self.assertFalse(any(name.startswith("libarchive") for name in libraries), libraries)
        if not SANITIZED:
            self.assertLessEqual(len(libraries), MOST_LIBRARIES, sorted(libraries))
        self.open_tools_description(session)
        self.assertIn("NODE TOOLS", session.line(8))
        self.assertTrue(any(name.startswith("libarchive.so.13") for name in mapped_libraries(session.process.pid)))

    def test_without_libarchive_the_description_starts_empty(self):
        unusable = os.path.join(self.tmp.name, "lib")
        os.mkdir(unusable)
        open(os.path.join(unusable, "libarchive.so.13"), "w").close()
        session = self.start(env={"LD_LIBRARY_PATH": unusable})
        self.open_tools_description(session)
        self.assertEqual(session.line(8)[2:77].strip(), "")
        session.send("x\r")
        session.wait_for("DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)

    def open_tools_description(self, session):
        session.send("my.files\r")
        session.wait_for("C:\\FIDO\\PUB\\MYFILES\\")
        session.send(KEYS["backspace"] * 20 + b"C:\\UPLOAD\\TOOLS.ZIP\r")
        session.wait_for("FILE DESCRIPTION")
        session.pump(0.1)


if __name__ == "__main__":
    unittest.main()
