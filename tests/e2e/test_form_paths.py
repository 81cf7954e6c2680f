"""Paths as the area table and the browser mean them, through the real
program and, where the claim is about what DOS does, in DOSBox: an echo
PATH ending in "..", "C:\\" and Down, a directory past the DOS limits and
its notice, a file of 4 GiB or more, a drive that vanished while the
browser was open, and echo names that read as switches."""

import os
import shutil
import tempfile
import unittest

import dosbox
from harness import KEYS, Session, copy_demo, to_file_field

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")
NOTICE_LEFT, NOTICE_RIGHT = 20, 58   # the notice's box, without its shadow
NOTICE_ROWS = (10, 11)
FOUR_GIB = 4 << 30


class FormPaths(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.drive = os.path.join(self.tmp.name, "c")
        self.kelmo = copy_demo(self.drive)
        self.drives = "C=" + self.drive
        with open(os.path.join(self.kelmo, "KELMOPAD.CTL"), "a", newline="") as f:
            f.write("DIZ NO\r\n")

    def add_areas(self, records):
        with open(os.path.join(self.kelmo, "KELMO.TBL"), "a", newline="") as f:
            f.write(records)

    def start(self, shell=False):
        if shell:
            with open(os.path.join(self.kelmo, "KELMOPAD.CTL"), "a", newline="") as f:
                f.write("BAT_SHELL SH\r\nBAT_FILE HATCH.SH\r\n"
                        "COPY cp -- @fullpath@filename @echopath/\r\n"
                        "PUT echo put @echopath/@filename @fileecho @description\r\n"
                        "FIX echo fix @fileecho @description\r\n")
        session = Session([KELMOPAD], cwd=self.kelmo, env={"KELMOPAD_DRIVES": self.drives})
        self.addCleanup(session.close)
        session.wait_for("FILEECHO NAME")
        return session

    def close_notice(self, session, text):
        session.send(" ")
        session.wait_until(lambda: text not in session.screen_text(), what="the notice closed")

    def listed(self, session):
        """The rows of the browser's list box as the screen shows them."""
        return [session.line(row)[29:52].rstrip() for row in range(5, 18)]

    def choose(self, session, begin):
        """Moves the bar from the top to the row that begins with the text,
        and chooses it."""
        session.wait_until(lambda: any(row.startswith(begin) for row in self.listed(session)),
                           what="%r listed" % begin)
        rows = self.listed(session)
        index = next(i for i, row in enumerate(rows) if row.startswith(begin))
        session.send(KEYS["down"] * index, settle=0.1)
        session.key("enter")

    def test_an_echo_path_ending_in_dot_dot_copies_into_the_directory_it_names(self):
        self.add_areas("\r\nPATH C:\\FIDO\\PUB\\MYFILES\\..\r\nAREA UP.FILES\r\nDOWNLINKS 2:5020/1\r\n")
        session = to_file_field(self.start(), "up.files", "C:\\FIDO\\PUB\\")
        self.assertIn("ECHO PATH  -\u25ba C:\\FIDO\\PUB ", session.screen_text())
        session.send("C:\\UPLOAD\\TOOLS.ZIP\r")
        session.wait_for("FILE DESCRIPTION")
        session.send("x\r")
        session.wait_for("DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        with open(os.path.join(self.kelmo, "HATCH.BAT"), "rb") as f:
            self.assertEqual(f.read().split(b"\r\n")[0], b"COPY C:\\FIDO\\KELMO\\HATCH.KPD\\1\\TOOLS.ZIP C:\\FIDO\\PUB")
        if not dosbox.AVAILABLE:
            self.skipTest("DOSBox is not installed")
        dosbox.run_batch(self.drive, [b"call C:\\FIDO\\KELMO\\HATCH.BAT"], timeout=120)
        with open(os.path.join(self.drive, "UPLOAD", "TOOLS.ZIP"), "rb") as f:
            hatched = f.read()
        with open(os.path.join(self.drive, "FIDO", "PUB", "TOOLS.ZIP"), "rb") as f:
            self.assertEqual(f.read(), hatched)
        self.assertNotIn("TOOLS.ZIP", os.listdir(os.path.join(self.drive, "FIDO", "PUB", "MYFILES")))

    def test_a_root_and_down_lists_the_root(self):
        session = to_file_field(self.start())
        session.send("C:\\" + KEYS["down"].decode())
        session.wait_for("FILES")
        session.wait_until(lambda: any(row.startswith("UPLOAD") for row in self.listed(session)), what="C:\\ listed")
        self.assertFalse(any(row.startswith("kelmo.tbl") for row in self.listed(session)), "not C:\\FIDO\\KELMO")

    def test_a_file_past_the_dos_limits_gets_its_notice_inside_the_box(self):
        # An echo 66 characters deep with its "\": a directory below it is past the limit of 67.
        deep = "\\".join(["ABCDEFGH"] * 7)
        os.makedirs(os.path.join(self.drive, *deep.split("\\"), "DEEPER"))
        with open(os.path.join(self.drive, *deep.split("\\"), "DEEPER", "X.TXT"), "w") as f:
            f.write("deep")
        self.add_areas("\r\nPATH C:\\%s\r\nAREA DEEP\r\nDOWNLINKS 2:5020/1\r\n" % deep)
        session = self.start()
        session.send("deep\r")
        session.wait_for("C:\\" + deep[:40])
        session.key("down")
        self.choose(session, "DEEPER")
        self.choose(session, "x.txt")
        session.wait_for("PATH TOO LONG FOR DOS!")
        line = session.line(NOTICE_ROWS[0])
        self.assertEqual(line[NOTICE_LEFT:NOTICE_RIGHT + 1], ' FILE "C:\\ABCDEFGH...FGH\\DEEPER\\X.TXT" ')
        for row in NOTICE_ROWS:
            for col in list(range(NOTICE_LEFT)) + list(range(NOTICE_RIGHT + 2, 80)):
                self.assertNotEqual(session.cell(col, row)[2], session.cell(NOTICE_LEFT, row)[2],
                                    "row %d, column %d lies outside the box" % (row, col))

    def test_a_file_of_4_gib_or_more(self):
        big = os.path.join(self.drive, "UPLOAD", "BIG.DAT")
        with open(big, "wb") as f:
            f.truncate(FOUR_GIB + 1000)
        # Shown in the browser in K, rounded up, and refused by its path in the DOS form.
        session = to_file_field(self.start())
        session.send("C:\\UPLOAD\\" + KEYS["down"].decode())
        session.wait_until(lambda: "big.dat      4,194,305K" in self.listed(session), what="the size in K")
        session.key("esc")
        session.wait_for("NOT FOUND!")
        self.close_notice(session, "NOT FOUND!")
        session.send("C:\\UPLOAD\\BIG.DAT\r")
        session.wait_for("IS TOO LARGE FOR DOS!")
        self.close_notice(session, "IS TOO LARGE FOR DOS!")
        session.key("esc")
        self.assertEqual(session.wait_exit(), 1)

        # The host's shell copies it whole: there it is hatched, its size told in full.
        session = to_file_field(self.start(shell=True), echo_dir=os.path.join(self.drive, "FIDO/PUB/MYFILES/"))
        session.send(os.path.join(self.drive, "UPLOAD", "BIG.DAT") + "\r")
        session.wait_for("FILE SIZE  -\u25ba 4,294,968,296 ")
        session.key("esc")
        self.assertEqual(session.wait_exit(), 1)

        # DOSBox lists it by its size less 4 GiB and copies on past that: it never arrives as listed.
        if not dosbox.AVAILABLE:
            self.skipTest("DOSBox is not installed")
        os.mkdir(os.path.join(self.drive, "ECHO"))
        try:
            dosbox.run_batch(self.drive, [b"DIR C:\\UPLOAD\\BIG.DAT > C:\\ECHO\\DIR.TXT",
                                          b"COPY C:\\UPLOAD\\BIG.DAT C:\\ECHO"], timeout=120)
        except dosbox.DosBoxFailed:
            pass   # stopped by the file-size limit, past the size it listed
        with open(os.path.join(self.drive, "ECHO", "DIR.TXT"), "rb") as f:
            self.assertRegex(f.read(), rb"BIG +DAT +1,000 ")
        copied = os.path.join(self.drive, "ECHO", "BIG.DAT")
        self.assertNotEqual(os.path.getsize(copied) if os.path.exists(copied) else None, FOUR_GIB + 1000)
        self.assertGreater(os.path.getsize(copied), 1000, "the copy runs past the size DOSBox lists")

    def test_a_drive_that_vanished_is_a_notice_and_the_browser_stays(self):
        other = os.path.join(self.tmp.name, "d")
        os.mkdir(other)
        self.drives += ";D=" + other
        session = to_file_field(self.start())
        session.send("C:\\UPLOAD\\" + KEYS["down"].decode())
        session.wait_until(lambda: self.listed(session)[0].startswith("[D]"), what="the drive row")
        shutil.rmtree(other)
        session.key("enter")
        session.wait_for("CANNOT BE READ!")
        self.assertIn("DRIVE D:", session.line(NOTICE_ROWS[0]))
        self.close_notice(session, "CANNOT BE READ!")
        session.wait_until(lambda: any(row.startswith("tools.zip") for row in self.listed(session)),
                           what="C:\\UPLOAD listed again")
        self.choose(session, "tools.zip")
        session.wait_for("FILE DESCRIPTION")
        session.key("esc")
        self.assertEqual(session.wait_exit(), 1)
        self.assertNotIn(b"Runtime error", session.output)

    def test_echo_names_that_read_as_switches_are_refused(self):
        self.add_areas("\r\nPATH C:\\FIDO\\PUB\\OLD\r\nAREA -RF\r\nDOWNLINKS 2:5020/1\r\n"
                       "\r\nPATH C:\\FIDO\\PUB\\OLD\r\nAREA /Y\r\nDOWNLINKS 2:5020/1\r\n")
        session = self.start()
        for name in ("-rf", "/y"):
            with self.subTest(name):
                session.send(name + "\r")
                session.wait_for("HAS NO VALID ECHO NAME!")
                self.assertIn("AREA [%s]" % name.upper(), session.line(NOTICE_ROWS[0]))
                self.close_notice(session, "HAS NO VALID ECHO NAME!")
                session.send(KEYS["backspace"] * len(name))
        session.key("esc")
        self.assertEqual(session.wait_exit(), 1)


if __name__ == "__main__":
    unittest.main()
