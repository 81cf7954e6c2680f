"""The batch file as a POSIX shell script (BAT_SHELL SH): hatches of hostile
and realistic host names through the real program in a pseudo-terminal,
each script then run with dash and with bash. Exactly the chosen file
arrives in the echo's directory, byte for byte under its own name, the
stand-in ticker gets exactly the values of the form, and nothing else runs;
a failing Copy line leaves the Put and Fix lines unrun."""

import glob
import os
import stat
import subprocess
import tempfile
import unittest

import dosbox
from harness import KEYS, Session, to_file_field

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")
SHELLS = [shell for shell in ("/bin/sh", "/bin/dash", "/bin/bash") if os.path.exists(shell)]

CONTROL = (b"KELMO_DIR C:\\FIDO\\KELMO\nBAT_FILE HATCH.SH\nBAT_SHELL sh\nFIXFILE YES\n"
           b"COPY cp -- @fullpath@filename @echopath/\n"
           b"PUT ./ticker put @echopath/@filename @fileecho @description\n"
           b"FIX ./ticker fix @fileecho @description\n")
TABLE = b"PATH C:\\FIDO\\PUB\\MYFILES\nAREA MY.FILES\nDOWNLINKS 2:5020/1\n"
# Logs each argument between brackets, a call a line.
TICKER = b"#!/bin/sh\nfor a; do printf '[%s]' \"$a\"; done >> ticker.log\necho >> ticker.log\n"

HOSTILE = [b"it's.zip", b"$(touch PWNED).txt", b"`touch PWNED`.txt", b"a;touch PWNED.txt", b"-n.txt",
           b"-rf", "Отчёт за год.txt".encode(), b"bad\xff\xfe.txt", b"x" * 251 + b".bin", b"a&b.zip",
           b"$HOME.txt", b"*.txt", b"q\"uote.txt", b"tab\tname.txt"]
REALISTIC = [b"Release notes 2026.txt", b"gcc-13.2.0.tar.xz", b"Tools.zip", b"tools.zip", b"nul.txt",
             b"htop.part4.rar", b"EMMXXXX0.ZIP"]
DESCRIPTION = "new $(touch PWNED) 'tools' `id`"


def read(path):
    with open(path, "rb") as f:
        return f.read()


class ShellBatch(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.drive = os.path.join(self.tmp.name, "c")
        self.kelmo = os.path.join(self.drive, "FIDO", "KELMO")
        self.echo = os.path.join(self.drive, "FIDO", "PUB", "MYFILES")
        self.upload = os.path.join(self.drive, "UPLOAD")
        for directory in (self.kelmo, self.echo, self.upload):
            os.makedirs(directory)
        for name, data in ((b"KELMOPAD.CTL", CONTROL), (b"KELMO.TBL", TABLE), (b"ticker", TICKER)):
            with open(os.path.join(self.kelmo.encode(), name), "wb") as f:
                f.write(data)
        os.chmod(os.path.join(self.kelmo, "ticker"), 0o755)
        for name in HOSTILE + REALISTIC:
            with open(os.path.join(self.upload.encode(), name), "wb") as f:
                f.write(b"the file " + name)

    def tearDown(self):
        self.tmp.cleanup()

    def at_file_field(self):
        session = Session([KELMOPAD], cwd=self.kelmo, env={"KELMOPAD_DRIVES": "C=" + self.drive})
        self.addCleanup(session.close)
        return to_file_field(session)

    def hatch(self, dos_name):
        """Hatches C:\\UPLOAD\\ + the DOS name into my.files; the script."""
        session = self.at_file_field()
        session.send("C:\\UPLOAD\\" + dos_name.decode("cp866") + "\r")
        session.wait_for("FILE DESCRIPTION")
        session.send(DESCRIPTION + "\r")
        session.wait_for("DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0, dos_name)
        return os.path.join(self.kelmo, "HATCH.SH")

    def run_script(self, shell, script):
        for name in os.listdir(self.echo):
            os.remove(os.path.join(self.echo, name))
        log = os.path.join(self.kelmo, "ticker.log")
        if os.path.exists(log):
            os.remove(log)
        return subprocess.run([shell, script], cwd=self.kelmo, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=30)

    def pwned(self):
        return [os.path.join(top, name) for top, _, names in os.walk(self.tmp.name.encode()) for name in names
                if name == b"PWNED"]

    def test_exactly_the_chosen_file_arrives_and_nothing_else_runs(self):
        entries = dosbox.kelmopad_names(self.upload)
        hatched = 0
        for dos, fault, host in entries:
            if host in (b"q\"uote.txt", b"tab\tname.txt"):
                continue   # a quote or a control character stands in no path of the form
            with self.subTest(host=host):
                script = self.hatch(dos)
                self.assertTrue(os.stat(script).st_mode & stat.S_IXUSR, "a new script is executable")
                text = read(script)
                self.assertTrue(text.startswith(b"#!/bin/sh\nset -e\n"), text)
                for shell in SHELLS:
                    done = self.run_script(shell, script)
                    self.assertEqual(done.returncode, 0, (shell, done.stderr))
                    self.assertEqual(os.listdir(self.echo.encode()), [host], shell)
                    self.assertEqual(read(os.path.join(self.echo.encode(), host)), b"the file " + host, shell)
                    echo_file = (self.echo + "/").encode() + host
                    self.assertEqual(read(os.path.join(self.kelmo, "ticker.log")),
                                     b"[put][" + echo_file + b"][my.files][" + DESCRIPTION.encode() + b"]\n"
                                     b"[fix][my.files][" + DESCRIPTION.encode() + b"]\n", shell)
                    self.assertEqual(self.pwned(), [], shell)
                os.remove(script)
                hatched += 1
        self.assertEqual(hatched, len(HOSTILE) + len(REALISTIC) - 2)

    def test_a_failing_copy_leaves_the_put_and_fix_lines_unrun(self):
        name = [dos for dos, fault, host in dosbox.kelmopad_names(self.upload) if host == b"it's.zip"][0]
        script = self.hatch(name)
        # The file waits beside the script, whatever becomes of the upload.
        os.remove(os.path.join(self.upload, "it's.zip"))
        for waiting in glob.glob(os.path.join(self.kelmo, "HATCH.KPD", "*", "it's.zip")):
            os.remove(waiting)
        for shell in SHELLS:
            done = self.run_script(shell, script)
            self.assertNotEqual(done.returncode, 0, shell)
            self.assertFalse(os.path.exists(os.path.join(self.kelmo, "ticker.log")), shell)
            self.assertEqual(os.listdir(self.echo), [], shell)

    def test_names_two_entries_answer_to_are_refused(self):
        session = self.at_file_field()
        # The twin listed second got the alias; its host spelling is the other's DOS name too.
        twin = [host for dos, fault, host in dosbox.kelmopad_names(self.upload) if dos == b"TOOLS~1.ZIP"][0]
        for typed, second in (("C:\\UPLOAD\\" + twin.decode(), "MATCHES TWO HOST FILES!"),
                              ("C:\\UPLOAD\\*.ZIP", "IS A PATTERN, NOT A FILE!")):
            session.send(typed + "\r")
            session.wait_for(second)
            session.send(" ")
            session.wait_until(lambda: second not in session.screen_text(), what="the notice closed")
            session.send(KEYS["backspace"] * len(typed))


if __name__ == "__main__":
    unittest.main()
