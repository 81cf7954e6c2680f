"""The shell form (BAT_SHELL SH): hatches of hostile and realistic host
names through the real program in a pseudo-terminal, picked in the browser
by their host names and typed as host paths, each script then run with dash
and with bash. Exactly the chosen file arrives in the echo's directory,
byte for byte under its own name, the stand-in ticker gets exactly the
values of the form, and nothing else runs; a failing Copy line leaves the
Put and Fix lines unrun; the screen shows host names in the locale's
encoding. Templates are read as the shell reads them: a macro where no
quoting holds refuses the control file, naming the template's line, and a
description inside "..." (typed or from a FILE_ID.DIZ) reaches the ticker
as itself."""

import glob
import os
import stat
import subprocess
import tempfile
import unittest
import zipfile

from harness import KEYS, Session, read

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")
SHELLS = [shell for shell in ("/bin/dash", "/bin/bash") if os.path.exists(shell)]

CONTROL = (b"KELMO_DIR C:\\FIDO\\KELMO\nBAT_FILE HATCH.SH\nBAT_SHELL sh\nFIXFILE YES\n"
           b"COPY cp -- @fullpath@filename @echopath/\n"
           b"PUT ./ticker put @echopath/@filename @fileecho @description\n"
           b"FIX ./ticker fix @fileecho @description\n")
TABLE = b"PATH C:\\FIDO\\PUB\\MYFILES\nAREA MY.FILES\nDOWNLINKS 2:5020/1\n"
# Logs each argument between brackets, a call a line.
TICKER = b"#!/bin/sh\nfor a; do printf '[%s]' \"$a\"; done >> ticker.log\necho >> ticker.log\n"

HOSTILE = [b"it's.zip", b"$(touch PWNED).txt", b"`touch PWNED`.txt", b"a;touch PWNED.txt", b"-n.txt",
           b"-rf", "Отчёт за год.txt".encode(), b"bad\xff\xfe.txt", b"x" * 251 + b".bin", b"a&b.zip",
           b"$HOME.txt", b"*.txt", b"q\"uote.txt", b"tab\tname.txt", b"a\"b\\c.zip", b"x<y.zip", b"p|q>r.zip",
           b"line\nfeed.zip", b"~", b"back\\slash"]
REALISTIC = [b"Release notes 2026.txt", b"gcc-13.2.0.tar.xz", b"Tools.zip", b"tools.zip", b"nul.txt",
             b"htop.part4.rar", b"EMMXXXX0.ZIP", b"a.b.c.d.zip", b" leading blank.txt"]
# What a terminal cannot send as typed characters.
UNTYPABLE = (b"\xff", b"\t", b"\n")
DESCRIPTION = "new $(touch PWNED) 'tools' `id`"


def sort_key(name):
    """The browser's order of host names: the part before the first dot, then
    the rest, ASCII letters as capitals, the bytes where those agree."""
    upper = bytes(c - 32 if 0x61 <= c <= 0x7A else c for c in name)
    dot = name.find(b".")
    base = len(name) if dot < 0 else dot
    return (upper[:base], upper[base:], name)


class ShellBatch(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.drive = os.path.join(self.tmp.name, "c")
        self.kelmo = os.path.join(self.drive, "FIDO", "KELMO")
        self.echo = os.path.join(self.drive, "FIDO", "PUB", "MYFILES")
        self.upload = os.path.join(self.drive, "UPLOAD")
        for directory in (self.kelmo, self.echo, self.upload, os.path.join(self.drive, "FIDO", "DATA")):
            os.makedirs(directory)
        for name, data in ((b"KELMOPAD.CTL", CONTROL), (b"KELMO.TBL", TABLE), (b"ticker", TICKER)):
            with open(os.path.join(self.kelmo.encode(), name), "wb") as f:
                f.write(data)
        os.chmod(os.path.join(self.kelmo, "ticker"), 0o755)
        for name in HOSTILE + REALISTIC:
            with open(os.path.join(self.upload.encode(), name), "wb") as f:
                f.write(b"the file " + name)
        with open(os.path.join(self.drive, "FIDO", "DATA", "inside.bin"), "wb") as f:
            f.write(b"the file inside.lnk")
        with open(os.path.join(self.tmp.name, "outside.txt"), "wb") as f:
            f.write(b"a host file")
        os.symlink("../FIDO/DATA/inside.bin", os.path.join(self.upload, "inside.lnk"))
        os.symlink(os.path.join(self.tmp.name, "outside.txt"), os.path.join(self.upload, "outside.lnk"))

    def tearDown(self):
        self.tmp.cleanup()

    def at_file_field(self, lang="C.UTF-8", drives=None):
        env = {"LANG": lang, "KELMOPAD_DRIVES": drives or "C=" + self.drive}
        session = Session([KELMOPAD], cwd=self.kelmo, env=env)
        self.addCleanup(session.close)
        session.wait_for("FILEECHO NAME")
        session.send("my.files\r")
        prefill = self.echo + "/"
        session.wait_until(lambda: prefill in session.line(3), what="the echo's host directory")
        session.send(KEYS["backspace"] * len(prefill))
        return session

    def browse_upload(self, lang="C.UTF-8"):
        session = self.at_file_field(lang)
        session.send(self.upload + "/")
        session.key("down")
        session.wait_for("FILES")
        return session

    def rows(self):
        """The host names of the upload listing in the browser's order after
        "." and "..": the directories (none), then the files."""
        names = [name for name in os.listdir(self.upload.encode())
                 if os.path.exists(os.path.join(self.upload.encode(), name))]
        return sorted(names, key=sort_key)

    def pick(self, host):
        session = self.browse_upload()
        session.send(KEYS["down"] * (2 + self.rows().index(host)))
        session.key("enter")
        return session

    def confirm(self, session, what, typed=DESCRIPTION):
        """Types the description after what the field starts with, and YES."""
        session.wait_for("FILE DESCRIPTION")
        session.send(typed + "\r")
        session.wait_for("DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0, what)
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

    def assert_only_arrives(self, script, host):
        text = read(script)
        self.assertTrue(text.startswith(b"#!/bin/sh\nset -e\n"), text)
        self.assertTrue(os.stat(script).st_mode & stat.S_IXUSR, "a new script is executable")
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

    def test_every_host_name_picked_in_the_browser_arrives_as_itself(self):
        for host in HOSTILE + REALISTIC + [b"inside.lnk"]:
            with self.subTest(host=host):
                self.assert_only_arrives(self.confirm(self.pick(host), host), host)

    def test_every_host_path_typed_arrives_as_itself(self):
        typable = [host for host in HOSTILE + REALISTIC if not any(c in host for c in UNTYPABLE)]
        for host in typable:
            with self.subTest(host=host):
                session = self.at_file_field()
                session.send((self.upload + "/").encode() + host + b"\r")
                self.assert_only_arrives(self.confirm(session, host), host)
        # Relative to the form's current directory, "." and ".." by their text.
        session = self.at_file_field()
        session.send(b"../../UPLOAD/./a.b.c.d.zip\r")
        self.assert_only_arrives(self.confirm(session, b"a.b.c.d.zip"), b"a.b.c.d.zip")

    def test_a_link_out_of_the_drives_is_refused_picked_or_typed(self):
        session = self.pick(b"outside.lnk")
        session.wait_for("LIES OUTSIDE THE DRIVES!")
        # A long path keeps its start and its file name, as a DOS path's notice does.
        whole = 'FILE "%s/outside.lnk"' % self.upload
        self.assertEqual(session.line(10)[21:58].strip(), whole if len(whole) <= 37 else whole[:17] + "..." + whole[-17:])
        session.send(" ")
        session.wait_until(lambda: "LIES OUTSIDE" not in session.screen_text(), what="the notice closed")
        session.send(KEYS["backspace"] * 200 + b"/etc/passwd\r")
        session.wait_for("LIES OUTSIDE THE DRIVES!")
        self.assertEqual(session.line(10)[21:58].strip(), 'FILE "/etc/passwd"')

    def test_a_failing_copy_leaves_the_put_and_fix_lines_unrun(self):
        script = self.confirm(self.pick(b"it's.zip"), b"it's.zip")
        # The file waits beside the script, whatever becomes of the upload.
        os.remove(os.path.join(self.upload, "it's.zip"))
        for waiting in glob.glob(os.path.join(self.kelmo, "HATCH.KPD", "*", "it's.zip")):
            os.remove(waiting)
        for shell in SHELLS:
            done = self.run_script(shell, script)
            self.assertNotEqual(done.returncode, 0, shell)
            self.assertFalse(os.path.exists(os.path.join(self.kelmo, "ticker.log")), shell)
            self.assertEqual(os.listdir(self.echo), [], shell)

    def test_an_echo_path_given_as_a_host_path(self):
        # The area table's values are upper-cased; the host path is found case-blind.
        with open(os.path.join(self.kelmo, "KELMO.TBL"), "wb") as f:
            f.write(b"PATH " + self.echo.encode() + b"/\nAREA MY.FILES\nDOWNLINKS 2:5020/1\n")
        for drives in (None, "C=/"):   # C: mapped, or mapped to /, in which every path lies
            with self.subTest(drives=drives):
                if drives:
                    kelmo_dir = b"C:" + self.kelmo.encode().replace(b"/", b"\\")
                    with open(os.path.join(self.kelmo, "KELMOPAD.CTL"), "wb") as f:
                        f.write(CONTROL.replace(b"C:\\FIDO\\KELMO", kelmo_dir))
                session = self.at_file_field(drives=drives)
                session.send(self.upload + "/Tools.zip\r")
                self.assert_only_arrives(self.confirm(session, b"Tools.zip"), b"Tools.zip")
        with open(os.path.join(self.kelmo, "KELMOPAD.CTL"), "wb") as f:
            f.write(CONTROL)
        with open(os.path.join(self.kelmo, "KELMO.TBL"), "wb") as f:
            f.write(b"PATH /etc\nAREA MY.FILES\nDOWNLINKS 2:5020/1\n")
        session = Session([KELMOPAD], cwd=self.kelmo, env={"KELMOPAD_DRIVES": "C=" + self.drive})
        self.addCleanup(session.close)
        session.wait_for("FILEECHO NAME")
        session.send("my.files\r")
        session.wait_for("LIES OUTSIDE THE DRIVES!")

    def test_a_long_path_scrolls_in_the_field(self):
        session = self.at_file_field()
        deep = self.upload + "/" + "/".join(["d" * 200] * 3)
        session.send(deep)
        session.wait_until(lambda: session.line(3)[27:77].rstrip().endswith("d" * 40), what="the path's end")
        self.assertEqual(session.line(3)[27], "\u2192", "the cut mark shows the path goes on to the left")
        self.assertEqual(session.cursor, (76, 3))

    def write_control(self, control):
        with open(os.path.join(self.kelmo, "KELMOPAD.CTL"), "wb") as f:
            f.write(control)

    def test_a_macro_right_after_a_backslash_is_refused_with_its_line(self):
        # The DOS form's own way of joining a directory and a name; BAT_SHELL comes last.
        self.write_control(b"KELMO_DIR C:\\FIDO\\KELMO\nBAT_FILE HATCH.SH\n"
                           b"COPY cp -- @fullpath@filename @echopath/\n"
                           b"; the ticker\n"
                           b"PUT ./ticker put @echopath\\@filename @fileecho @description\n"
                           b"FIX ./ticker fix @fileecho @description\nBAT_SHELL SH\n")
        log = os.path.join(self.tmp.name, "stdout")
        session = Session([KELMOPAD], cwd=self.kelmo, env={"KELMOPAD_DRIVES": "C=" + self.drive}, stdout_path=log)
        self.addCleanup(session.close)
        self.assertEqual(session.wait_exit(), 1)
        self.assertEqual(read(log), b"\n(*) Starting Kelmo Shell v3.0beta 12.11.96\n(*) Reading KELMOPAD.CTL.\n"
                                    b"(!) Error in KELMOPAD.CTL(5) : @FILENAME stands right after \"\\\": "
                                    b"no quoting holds there !\n")
        self.assertFalse(session.alternate_screen, "the screen is never touched")
        self.assertNotIn("FILEECHO NAME", session.screen_text())
        self.assertFalse(os.path.exists(os.path.join(self.kelmo, "HATCH.SH")))

    def test_a_hostile_description_inside_double_quotes_arrives_as_itself(self):
        self.write_control(b"KELMO_DIR C:\\FIDO\\KELMO\nBAT_FILE HATCH.SH\nBAT_SHELL SH\nDIZ YES\n"
                           b"COPY cp -- \"@fullpath@filename\" \"@echopath/\"\n"
                           b"PUT ./ticker put \"@echopath/@filename\" \"$HOME@fileecho\" \"@description\"\n"
                           b"FIX ./ticker fix \"[@description]\" '@fileecho' \"$(printf %s \"@filename\")\"\n")
        diz = "new $(touch PWNED) `touch PWNED` \"q\" \\ $HOME 'x' ${HOME} \\033[1m"
        with zipfile.ZipFile(os.path.join(self.upload, "diz.zip"), "w") as archive:
            archive.writestr("FILE_ID.DIZ", diz.encode() + b"\r\n")
        typed = "typed $(touch PWNED) `id` \"; touch PWNED; \\"
        home = os.environ.get("HOME", "/tmp").encode()
        for host, description in ((b"diz.zip", diz), (b"it's.zip", typed)):
            with self.subTest(description=description):
                session = self.at_file_field()
                session.send(self.upload + "/" + host.decode() + "\r")
                script = self.confirm(session, host, "" if host == b"diz.zip" else typed)
                for shell in SHELLS:
                    done = self.run_script(shell, script)
                    self.assertEqual(done.returncode, 0, (shell, done.stderr))
                    self.assertEqual(os.listdir(self.echo.encode()), [host], shell)
                    said = description.encode()
                    self.assertEqual(read(os.path.join(self.kelmo, "ticker.log")),
                                     b"[put][" + (self.echo + "/").encode() + host + b"][" + home + b"my.files]"
                                     b"[" + said + b"]\n[fix][[" + said + b"]][my.files][" + host + b"]\n", shell)
                    self.assertEqual(self.pwned(), [], shell)
                os.remove(script)

    def test_a_cyrillic_name_cell_by_cell(self):
        name = "Отчёт за год.txt"
        size = len(b"the file " + name.encode())
        # In LANG=C each byte above ASCII is a stand-in: o where the terminal shows only ASCII.
        in_c = "".join("o" if b >= 0x80 else chr(b) for b in name.encode())[:11]
        for lang, row_name, mark in (("C.UTF-8", "Отчёт за го", "\u2192"), ("C", in_c, ">")):
            with self.subTest(lang=lang):
                session = self.browse_upload(lang)
                steps = 2 + self.rows().index(name.encode())
                session.send(KEYS["down"] * steps)
                screen_row = 5 + min(steps, 12)
                expected = row_name + mark + " " + ("%d" % size).rjust(10)
                session.wait_until(lambda: session.line(screen_row)[29:52] == expected,
                                   what="the row")
                for col, ch in enumerate(expected):
                    self.assertEqual(session.cell(29 + col, screen_row)[0], ch, (lang, col))
                picture = os.environ.get("KELMO_PICTURES")
                if picture:
                    session.save_png(os.path.join(picture, "shell-browser-%s.png" % lang))


if __name__ == "__main__":
    unittest.main()
