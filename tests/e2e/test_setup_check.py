"""kelmopad --check and -c FILE, run as a user runs them: without a
terminal, on a small node in a temporary directory mapped as C:. A good
setup gives the reading line and the summary alone, status 0; each kind of
problem gives its one line, naming its file and line, and status 1."""

import os
import shutil
import subprocess
import tempfile
import unittest

from harness import SOURCE, Session

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")

CONTROL = ("KELMO_DIR C:\\FIDO\\KELMO\r\nTBL_FILE KELMO.TBL\r\nBAT_FILE HATCH.BAT\r\n"
           "COPY copy @fullpath@filename @echopath\r\nPUT put @fileecho\r\nFIX fix @fileecho\r\n")
TABLE = ("PATH C:\\FIDO\\PUB\\MYFILES\\\r\nAREA MY.FILES\r\nDOWNLINKS 2:5020/1\r\n\r\n"
         "PATH C:\\FIDO\\PUB\\NODELIST\\*.*\r\nAREA NODEDIFF\r\nDOWNLINKS 2:5020/1\r\n")
TBL = "C:\\FIDO\\KELMO\\KELMO.TBL"
READING = "(*) Reading KELMOPAD.CTL.\n"


def record(path, area, links="2:5020/1"):
    return "PATH %s\r\nAREA %s\r\nDOWNLINKS %s\r\n" % (path, area, links)


def run(args, cwd, env):
    """kelmopad without a controlling terminal; (stdout, stderr, status)."""
    done = subprocess.run([KELMOPAD, *args], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          start_new_session=True, timeout=60)
    return done.stdout.decode("latin-1"), done.stderr.decode(), done.returncode


class SetupCheck(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.drive = os.path.realpath(tmp.name)
        for d in ["FIDO/KELMO", "FIDO/PUB/MYFILES", "FIDO/PUB/NODELIST", "FIDO/PUB/CON"]:
            os.makedirs(os.path.join(self.drive, d))
        self.write("FIDO/PUB/AFILE", "")
        self.kelmo = os.path.join(self.drive, "FIDO/KELMO")
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "KELMOPAD_DRIVES": "C=" + self.drive}

    def write(self, name, text):
        with open(os.path.join(self.drive, name), "w", newline="") as f:
            f.write(text)

    def check(self, control=CONTROL, table=TABLE, args=("--check",), env=None):
        self.write("FIDO/KELMO/KELMOPAD.CTL", control)
        self.write("FIDO/KELMO/KELMO.TBL", table)
        return run(list(args), self.kelmo, env or self.env)

    def test_good_setup(self):
        in_root = CONTROL.replace("HATCH.BAT", "C:\\HATCH.BAT")
        for name, control in [("batch file beside the table", CONTROL), ("batch file in a root", in_root)]:
            with self.subTest(name):
                self.assertEqual(self.check(control), (READING + "(@) 2 echoes, 2 usable\n", "", 0))

    def test_each_problem_is_told_with_its_file_and_line(self):
        bad_shell = CONTROL.replace("COPY", "BAT_SHELL BASH\r\nCOPY")
        cases = [
            ("unknown keyword", CONTROL + "HATCH now\r\n", TABLE,
             "(!) Error in KELMOPAD.CTL(7) : No command !", 2),
            ("BAT_SHELL the run falls back from", bad_shell, TABLE,
             "(!) Error in KELMOPAD.CTL(4) : BAT_SHELL is DOS or SH !", 2),
            ("template not assigned", CONTROL.replace("PUT put @fileecho\r\n", ""), TABLE,
             '(!) Error in KELMOPAD.CTL : Not assigned "Put" command!', 2),
            ("batch directory missing", CONTROL.replace("HATCH.BAT", "C:\\NOWHERE\\HATCH.BAT"), TABLE,
             "(!) Error in KELMOPAD.CTL : BAT-file C:\\NOWHERE\\HATCH.BAT: its directory is not found", 2),
            ("record without AREA", CONTROL, TABLE + "PATH C:\\FIDO\\PUB\r\n",
             "(!) Error in %s(8) : No [AREA] for [PATH] C:\\FIDO\\PUB" % TBL, 2),
            ("record without PATH", CONTROL, "AREA LOST\r\n" + TABLE,
             "(!) Error in %s(1) : No [PATH] for AREA [LOST]" % TBL, 2),
            ("lines before the first PATH line", CONTROL, "GROUP A\r\n" + TABLE,
             "(!) Error in %s(1) : No [PATH] and no [AREA] for these lines" % TBL, 2),
            ("two records of one name", CONTROL, TABLE + record("C:\\FIDO\\PUB", "my.files"),
             "(!) Error in %s(9) : AREA [MY.FILES] again: the lookup takes the one of line 2" % TBL, 2),
            ("no downlinks", CONTROL, TABLE + "PATH C:\\FIDO\\PUB\r\nAREA OLD\r\n",
             "(!) Error in %s(8) : DOWNLINK FOR AREA [OLD] NOT ASSIGNED IN KELMO.TBL!" % TBL, 2),
            ("directory missing", CONTROL, TABLE + record("C:\\FIDO\\GONE", "GONE"),
             "(!) Error in %s(8) : AREA [GONE] PATH NOT FOUND !" % TBL, 2),
            ("directory is a file", CONTROL, TABLE + record("C:\\FIDO\\PUB\\AFILE", "AFILE"),
             "(!) Error in %s(8) : AREA [AFILE] PATH NOT FOUND !" % TBL, 2),
            ("not a DOS path", CONTROL, TABLE + record("FIDO\\PUB", "REL"),
             "(!) Error in %s(8) : AREA [REL] HAS NO VALID DOS PATH!" % TBL, 2),
            ("name of two words", CONTROL, TABLE + record("C:\\FIDO\\PUB", "TWO WORDS"),
             "(!) Error in %s(8) : AREA [TWO WORDS] HAS NO VALID ECHO NAME!" % TBL, 2),
            ("a device", CONTROL, TABLE + record("C:\\FIDO\\PUB\\CON", "DEV"),
             "(!) Error in %s(8) : AREA [DEV] IS A DOS DEVICE NAME!" % TBL, 2),
            ("on no drive", CONTROL, TABLE + record("Q:\\FILES", "NODRIVE"),
             "(!) Error in %s(8) : AREA [NODRIVE] HAS NO VALID DOS PATH!" % TBL, 2),
        ]
        for name, control, table, line, usable in cases:
            with self.subTest(name):
                out, err, status = self.check(control, table)
                self.assertEqual((err, status), ("", 1))
                lines = out.splitlines()
                self.assertEqual(lines[0], READING.strip())
                self.assertEqual(lines[1:-1], [line])
                self.assertRegex(lines[-1], r"^\(@\) \d+ echoes, %d usable$" % usable)

    def test_terminal_is_left_alone(self):
        """On a terminal the check prints its lines and nothing else."""
        out, err, status = self.check()
        session = Session([KELMOPAD, "--check"], cwd=self.kelmo, env=self.env)
        self.addCleanup(session.close)
        self.assertEqual(session.wait_exit(), status)
        self.assertEqual(session.output, (out + err).replace("\n", "\r\n").encode())
        self.assertEqual(session.termios_changes(), [])
        self.assertFalse(session.alternate_screen)

    def test_drive_map(self):
        cases = [
            ("a missing directory", dict(self.env, KELMOPAD_DRIVES="C=%s;D=/nonexistent" % self.drive),
             "(!) Error in KELMOPAD_DRIVES : D=/nonexistent names no directory"),
            ("not set", {"PATH": self.env["PATH"]},
             "(!) Error in KELMOPAD_DRIVES : not set, so C: is the host's root /"),
        ]
        for name, env, line in cases:
            with self.subTest(name):
                out, _, status = self.check(env=env)
                self.assertIn(line + "\n", out)
                self.assertEqual(status, 1)

    def test_table_not_opened(self):
        out, err, status = self.check(control=CONTROL.replace("KELMO.TBL", "NONE.TBL"))
        self.assertEqual(out, READING + "(!) Can`t open C:\\FIDO\\KELMO\\NONE.TBL !\n(@) 0 echoes, 0 usable\n")
        self.assertIn("NONE.TBL on this host: No such file or directory", err)
        self.assertEqual(status, 1)

    @unittest.skipIf(os.geteuid() == 0, "root writes into any directory")
    def test_batch_directory_not_writable(self):
        os.chmod(self.kelmo, 0o555)
        self.addCleanup(os.chmod, self.kelmo, 0o755)
        out, _, status = self.check()
        self.assertIn("(!) Error in KELMOPAD.CTL : BAT-file C:\\FIDO\\KELMO\\HATCH.BAT: its directory is not writable\n", out)
        self.assertEqual(status, 1)


class FidoconfigCheck(unittest.TestCase):
    """The check over a fidoconfig (TBL_FORMAT FIDOCONFIG): every FileArea
    line is an echo, told with the file that holds it (an included one too)
    and its line; a line that cannot be read is told and the check goes on,
    but for one it cannot read past."""

    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.drive = os.path.realpath(tmp.name)
        for d in ["FIDO/KELMO", "FIDO/PUB/MYFILES", "FIDO/PUB/NODELIST", "FIDO/PUB/CON", "FIDO/PASS"]:
            os.makedirs(os.path.join(self.drive, d))
        self.config = os.path.join(self.drive, "FIDO/KELMO/config")
        self.areas = os.path.join(self.drive, "FIDO/KELMO/fileareas")
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "KELMOPAD_DRIVES": "C=" + self.drive}

    def host(self, name):
        return os.path.join(self.drive, name)

    def check(self, areas, shell="DOS", config_tail=""):
        control = CONTROL.replace("TBL_FILE KELMO.TBL", "TBL_FORMAT FIDOCONFIG\r\nTBL_FILE " + self.config)
        with open(self.host("FIDO/KELMO/KELMOPAD.CTL"), "w", newline="") as f:
            f.write(control + "BAT_SHELL %s\r\n" % shell)
        with open(self.config, "w") as f:
            f.write("FileArea MY.FILES %s 2:5020/1\ninclude %s\n%s"
                    % (self.host("FIDO/PUB/MYFILES"), self.areas, config_tail))
        with open(self.areas, "w") as f:
            f.write("FileArea nodediff %s/ 2:5020/1\n%s" % (self.host("FIDO/PUB/NODELIST"), areas))
        return run(["--check"], self.host("FIDO/KELMO"), self.env)

    def test_good_fidoconfig(self):
        passthrough = "FileArea PT Passthrough 2:5020/1\n"
        self.assertEqual(self.check(passthrough, config_tail="PassFileAreaDir %s\n" % self.host("FIDO/PASS")),
                         (READING + "(@) 3 echoes, 3 usable\n", "", 0))

    def test_each_problem_is_told_with_its_file_and_line(self):
        areas = "(!) Error in %s(2) : " % self.areas
        gone = self.host("FIDO/GONE")
        cases = [
            ("FileArea without a path", "DOS", "FileArea NOPATH -g A\n",
             [areas + "A pathname is missing"], 2),
            ("FileArea without a tag", "DOS", "FileArea\n",
             [areas + "An areaname after FileArea is missing"], 2),
            ("a line of the preprocessor", "DOS", "endif\nFileArea LATE %s 1:1/1\n" % gone,
             [areas + "Misplaced endif",
              "(!) Error in %s(3) : AREA [LATE] PATH NOT FOUND !" % self.areas], 2),
            ("an include not opened", "DOS", "include /nonexistent/areas\n",
             [areas + "Can`t open include file /nonexistent/areas"], 2),
            ("two lines of one tag, in two files", "DOS", "FileArea my.files %s 1:1/1\n" % self.host("FIDO/PUB"),
             [areas + "AREA [MY.FILES] again: the lookup takes the one of %s(1)" % self.config], 2),
            ("two lines of one tag, in one file", "DOS", "FileArea NodeDiff %s 1:1/1\n" % self.host("FIDO/PUB"),
             [areas + "AREA [NODEDIFF] again: the lookup takes the one of line 1"], 2),
            ("passthrough without PassFileAreaDir", "DOS", "FileArea PT Passthrough 1:1/1\n",
             [areas + "AREA [PT] HAS NO DIRECTORY TO COPY INTO!"], 2),
            ("no links", "DOS", "FileArea OLD %s\n" % self.host("FIDO/PUB"),
             [areas + "DOWNLINK FOR AREA [OLD] NOT ASSIGNED IN FIDOCONFIG!"], 2),
            ("directory missing", "SH", "FileArea GONE %s 1:1/1\n" % gone,
             [areas + "AREA [GONE] PATH NOT FOUND !"], 2),
            ("a device", "DOS", "FileArea DEV %s 1:1/1\n" % self.host("FIDO/PUB/CON"),
             [areas + "AREA [DEV] IS A DOS DEVICE NAME!"], 2),
            ("a device is a directory to the shell", "SH", "FileArea DEV %s 1:1/1\n" % self.host("FIDO/PUB/CON"),
             [], 3),
            ("outside the drives, DOS form", "DOS", "FileArea OUT /proc 1:1/1\n",
             [areas + "AREA [OUT] HAS NO VALID DOS PATH!"], 2),
            ("outside the drives, shell form", "SH", "FileArea OUT /proc 1:1/1\n",
             [areas + "AREA [OUT] LIES OUTSIDE THE DRIVES!"], 2),
            ("a tag read as a switch", "DOS", "FileArea -X %s 1:1/1\n" % self.host("FIDO/PUB"),
             [areas + "AREA [-X] HAS NO VALID ECHO NAME!"], 2),
            ("a line read no further", "DOS", "x" * 70000 + "\nFileArea LATE %s 1:1/1\n" % gone,
             [areas + "Line longer than 65536 characters (the lines after it are not read)"], 2),
        ]
        for name, shell, tail, told, usable in cases:
            with self.subTest(name):
                out, err, status = self.check(tail, shell)
                lines = out.splitlines()
                self.assertEqual((lines[0], lines[1:-1], err), (READING.strip(), told, ""))
                self.assertRegex(lines[-1], r"^\(@\) \d+ echoes, %d usable$" % usable)
                self.assertEqual(status, 1 if told else 0)

    def test_config_not_opened(self):
        os.makedirs(self.host("FIFO"))
        fifo = self.host("FIFO/config")
        os.mkfifo(fifo)
        self.config = fifo
        control = CONTROL.replace("TBL_FILE KELMO.TBL", "TBL_FORMAT FIDOCONFIG\r\nTBL_FILE " + fifo)
        with open(self.host("FIDO/KELMO/KELMOPAD.CTL"), "w", newline="") as f:
            f.write(control)
        out, _, status = run(["--check"], self.host("FIDO/KELMO"), self.env)
        self.assertEqual((out, status), (READING + "(!) Can`t open %s !\n(@) 0 echoes, 0 usable\n" % fifo, 1))

    def test_example_linux_node_is_usable(self):
        node = os.path.join(self.drive, "node")
        shutil.copytree(os.path.join(SOURCE, "examples", "linux_node"), node,
                        ignore=shutil.ignore_patterns("HATCH.SH", "ticker.log"))
        env = dict(self.env, KELMOPAD_DRIVES="C=" + node)
        self.assertEqual(run(["--check"], os.path.join(node, "fido", "kelmo"), env),
                         (READING + "(@) 2 echoes, 2 usable\n", "", 0))


class ControlFileOption(unittest.TestCase):
    """-c FILE reads FILE, a host path taken from the current directory, in
    place of KELMOPAD.CTL; its lines name it as given."""

    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.dir = os.path.realpath(tmp.name)
        os.makedirs(os.path.join(self.dir, "etc"))
        os.makedirs(os.path.join(self.dir, "work"))
        with open(os.path.join(self.dir, "work", "KELMO.TBL"), "w") as f:
            f.write("PATH C:\\WORK\r\nAREA HERE\r\nDOWNLINKS 1:1/1\r\n")
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "KELMOPAD_DRIVES": "C=" + self.dir}

    def control(self, text):
        with open(os.path.join(self.dir, "etc", "node.ctl"), "w", newline="") as f:
            f.write(text)

    def test_forms_of_the_option(self):
        self.control("FIX f\r\nCOPY c\r\nPUT p\r\nBOGUS\r\n")
        for args in [["-c", "../etc/node.ctl"], ["-c../etc/node.ctl"], ["--config", "../etc/node.ctl"],
                     ["--config=../etc/node.ctl"], ["--check", "-c", "../etc/node.ctl"]]:
            with self.subTest(args=args):
                out, err, status = run(args + ["--check"], os.path.join(self.dir, "work"), self.env)
                self.assertEqual(out, "(*) Reading ../etc/node.ctl.\n"
                                      "(!) Error in ../etc/node.ctl(4) : No command !\n(@) 1 echo, 1 usable\n")
                self.assertEqual((err, status), ("", 1))

    def test_run_names_the_file_as_given(self):
        work = os.path.join(self.dir, "work")
        cases = [
            ("missing", None,
             "(!) Not found ../etc/node.ctl !\n(@) Program terminated with errorlevel 1.\n"
             "(@) Thanks for use Kelmo Shell v2.0beta 12.11.96 !\n",
             "kelmopad: ../etc/node.ctl: No such file or directory\n"),
            ("template missing", "FIX f\r\nCOPY c\r\n",
             '(!) Error in ../etc/node.ctl : Not assigned "Put" command!\n', ""),
        ]
        for name, text, lines, err in cases:
            with self.subTest(name):
                if text is not None:
                    self.control(text)
                expected = "\n(*) Starting Kelmo Shell v3.0beta 12.11.96\n(*) Reading ../etc/node.ctl.\n" + lines
                self.assertEqual(run(["-c", "../etc/node.ctl"], work, self.env), (expected, err, 1))

    def test_a_directory_is_no_control_file(self):
        out, err, status = run(["-c", "../etc", "--check"], os.path.join(self.dir, "work"), self.env)
        self.assertIn("(!) Not found ../etc !\n", out)
        self.assertEqual((err, status), ("kelmopad: ../etc: not a regular file\n", 1))


if __name__ == "__main__":
    unittest.main()
