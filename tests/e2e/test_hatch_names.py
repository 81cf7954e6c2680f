"""Hatches of files whose names compete, typed and chosen in the browser,
each either refused with its notice or written into a batch file that,
run in DOSBox, copies exactly that file: the contents are compared."""

import os
import tempfile
import unittest

import dosbox
from harness import KEYS, Session, copy_demo, to_file_field

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")

COMPETING = ["Release notes 2025.txt", "Release notes 2026.txt", "Tools.zip", "tools.zip", "LONGNA~1.ZIP",
             "longname_b.zip", "a.b.c.zip", "Отчёт.txt", "nul.txt", "com1.zip", "single long name.txt",
             "plain.zip", "a+b.txt"]
REASONS = {b"shared": "HAS NO UNIQUE DOS NAME!", b"not-ascii": "HAS NON-ASCII CHARACTERS!",
           b"device": "IS A DOS DEVICE NAME!", b"invalid": "HAS NO VALID DOS NAME!"}
BODY_TOP, BODY_BOTTOM = 5, 17
BODY = (255, 255, 255)   # the list box's body; the bar stands out from it


@unittest.skipUnless(dosbox.AVAILABLE, "DOSBox is not installed")
class HatchedNames(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.drive = os.path.join(self.tmp.name, "c")
        self.kelmo = copy_demo(self.drive)
        self.compete = os.path.join(self.drive, "COMPETE")
        os.mkdir(self.compete)
        for name in COMPETING:
            with open(os.path.join(self.compete, name), "w") as f:
                f.write("the file " + name)
        self.entries = dosbox.kelmopad_names(self.compete)
        self.batches = []

    def tearDown(self):
        self.tmp.cleanup()

    def start_at_file_field(self):
        # A batch file of its own for each hatch, which its directory of the
        # confirmed file stays beside until all of them have run.
        with open(os.path.join(self.kelmo, "KELMOPAD.CTL"), "w", newline="") as f:
            f.write("KELMO_DIR C:\\FIDO\\KELMO\r\nBAT_FILE B%d.BAT\r\nCOPY copy @fullpath@filename @echopath\r\n"
                    "PUT rem @filename\r\nFIX rem @fileecho\r\n" % len(self.batches))
        session = Session([KELMOPAD], cwd=self.kelmo, env={"KELMOPAD_DRIVES": "C=" + self.drive})
        self.addCleanup(session.close)
        return to_file_field(session)

    def finish(self, session, host):
        """Ends an accepted hatch and keeps its batch file for DOSBox."""
        session.wait_for("FILE DESCRIPTION")
        session.send("\r")
        session.wait_for("DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        self.batches.append(("B%d.BAT" % len(self.batches), host))

    def expect_refusal(self, session, fault):
        session.wait_for(REASONS[fault])
        self.assertIn('FILE "C:\\COMPETE\\', session.line(10))
        session.send(" ")
        session.wait_until(lambda: REASONS[fault] not in session.screen_text(), what="the notice closed")

    def highlighted(self, session):
        for row in range(BODY_TOP, BODY_BOTTOM + 1):
            if session.cell(29, row)[2] != BODY:
                return session.line(row)[29:52]
        return ""

    def choose_in_browser(self, session, row_name):
        session.send("C:\\COMPETE\\" + KEYS["down"].decode())
        session.wait_until(lambda: self.highlighted(session).startswith("."), what="the browser in C:\\COMPETE")
        for _ in range(len(COMPETING) + 4):
            if self.highlighted(session)[:12].rstrip() == row_name:
                session.key("enter")
                return
            session.key("down")
            session.pump(0.05)
        self.fail("%r is not listed" % row_name)

    def run_batches_and_compare(self):
        dosbox.run_batch(self.drive, [b"call C:\\FIDO\\KELMO\\" + name.encode() for name, host in self.batches])
        echo = os.path.join(self.drive, "FIDO", "PUB", "MYFILES")
        copied = {name: open(os.path.join(echo, name), "rb").read() for name in os.listdir(echo)}
        for name, host in self.batches:
            with open(os.path.join(self.kelmo, name), "rb") as f:
                target = f.read().split(b"\r\n")[0].split(b" ")[1].rsplit(b"\\", 1)[1].decode()
            self.assertEqual(copied.get(target), ("the file " + host).encode(), (name, host, target))

    def test_typed_and_browsed_files_are_refused_or_copied_exactly(self):
        accepted = [e for e in self.entries if e[1] == b"-"]
        refused = {"Отчёт.txt", "nul.txt", "com1.zip", "a+b.txt"}
        self.assertEqual(sorted(e[2] for e in accepted), sorted(n.encode() for n in COMPETING if n not in refused))

        # A DOS name that is another entry's host name leaves it open which file is meant.
        twice = {dos for dos, fault, host in self.entries if any(h == dos != d for d, f, h in self.entries)}
        self.assertEqual(twice, {b"LONGNA~1.ZIP"})

        # Typed: every refusal comes back to the field; the accepted names end runs.
        for dos, fault, host in accepted:
            session = self.start_at_file_field()
            for other_dos, other_fault, other_host in self.entries:
                if other_fault == b"-":
                    continue
                typed = "C:\\COMPETE\\" + other_dos.decode("cp866")
                session.send(typed + "\r")
                self.expect_refusal(session, other_fault)
                session.send(KEYS["backspace"] * len(typed))
            if dos in twice:
                session.send("C:\\COMPETE\\" + dos.decode() + "\r")
                session.wait_for("MATCHES TWO HOST FILES!")
                continue
            session.send("C:\\COMPETE\\" + dos.decode() + "\r")
            self.finish(session, host.decode())

        # Chosen in the browser: the row shows the DOS name in lower case.
        for dos, fault, host in self.entries:
            if fault == b"not-ascii":
                continue   # its row is in the code page form; typing covered it
            session = self.start_at_file_field()
            self.choose_in_browser(session, dos.decode().lower())
            if fault == b"-":
                self.finish(session, host.decode())
            else:
                self.expect_refusal(session, fault)

        self.run_batches_and_compare()


if __name__ == "__main__":
    unittest.main()
