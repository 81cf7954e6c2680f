"""The command line of the real program: --help (-h) and --version (-V) are
answered on standard output before anything else, with no terminal, no drive
map and no control file needed, and leave a terminal as it was; an unknown
option or another argument is a usage error on standard error, status 2,
just as untouched."""

import os
import subprocess
import tempfile
import unittest

from harness import Session

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")
VERSION = os.environ["KELMO_VERSION"]   # the project's, as the build knows it

USAGE = "Usage: kelmopad [-c FILE] [--check]\n       kelmopad [-h | --help | -V | --version]\n"
HINT = "Try 'kelmopad --help' for more information.\n"
NOT_FOUND = ("\n(*) Starting Kelmo Shell v3.0beta 12.11.96\n(*) Reading KELMOPAD.CTL.\n"
             "(!) Not found KELMOPAD.CTL !\n(@) Program terminated with errorlevel 1.\n"
             "(@) Thanks for use Kelmo Shell v2.0beta 12.11.96 !\n")



def run(args, cwd, env):
    """Runs kelmopad without a controlling terminal; returns (stdout, stderr, status)."""
    done = subprocess.run([KELMOPAD, *args], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          start_new_session=True, timeout=30)
    return done.stdout.decode(), done.stderr.decode(), done.returncode


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        # No terminal type and a drive map that would end any run at once.
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "KELMOPAD_DRIVES": "nonsense"}

    def test_answers_need_nothing_of_a_run(self):
        version = "kelmopad %s\n" % VERSION
        cases = [
            ("version", ["--version"], version),
            ("short version", ["-V"], version),
            ("version after an argument, read once the options are", ["extra", "--version"], version),
            ("help first wins", ["--help", "--version"], None),
            ("short help", ["-h"], None),
            ("help before an unknown option", ["-h", "--bogus"], None),
        ]
        for name, args, expected in cases:
            with self.subTest(name):
                out, err, status = run(args, self.tmp.name, self.env)
                if expected is None:
                    self.assertTrue(out.startswith(USAGE), out)
                else:
                    self.assertEqual(out, expected)
                self.assertEqual((err, status), ("", 0))

    def test_help_names_what_the_run_reads(self):
        out, _, status = run(["--help"], self.tmp.name, self.env)
        self.assertEqual(status, 0)
        for word in ["KELMOPAD.CTL", "KELMOPAD_DRIVES", "ESCDELAY", "TERM", "LC_ALL", "UTF-8",
                     "80 x 24", "man kelmopad", "--config FILE", "--check", "  0 ", "  1 ", "Runtime error"]:
            self.assertIn(word, out)
        self.assertTrue(all(len(line) < 80 for line in out.splitlines()), out)

    def test_unwritable_output_fails(self):
        with open("/dev/full", "w") as full:
            done = subprocess.run([KELMOPAD, "--help"], stdout=full, stderr=subprocess.DEVNULL,
                                  env=self.env, timeout=30)
        self.assertEqual(done.returncode, 1)

    def test_usage_errors(self):
        env = dict(self.env, KELMOPAD_DRIVES="C=" + self.tmp.name)
        cases = [
            (["--bogus"], "unknown option '--bogus'"),
            (["-x"], "unknown option '-x'"),
            (["--helpme", "C:\\UPLOAD"], "unknown option '--helpme'"),
            (["--bogus", "--help"], "unknown option '--bogus'"),
            (["foo"], "unexpected argument 'foo'"),
            (["-"], "unexpected argument '-'"),
            (["foo", "bar"], "unexpected argument 'foo'"),
            (["--", "--help"], "unexpected argument '--help'"),
        ]
        for args, complaint in cases:
            with self.subTest(args=args):
                self.assertEqual(run(args, self.tmp.name, env), ("", "kelmopad: %s\n%s" % (complaint, HINT), 2))

    def test_no_arguments_is_the_run(self):
        env = dict(self.env, KELMOPAD_DRIVES="C=" + self.tmp.name)
        missing = ("kelmopad: KELMOPAD.CTL is %s/KELMOPAD.CTL on this host: No such file or directory\n"
                   % os.path.realpath(self.tmp.name))
        for args in [[], ["--"]]:
            with self.subTest(args=args):
                self.assertEqual(run(args, self.tmp.name, env), (NOT_FOUND, missing, 1))

    def test_terminal_is_left_alone(self):
        """On a terminal, the answer is the text and nothing else: no escape
        sequence, no change of mode, no alternate screen."""
        for args in [["--help"], ["-h"], ["--version"], ["--bogus"], ["foo"]]:
            with self.subTest(args=args):
                session = Session([KELMOPAD, *args], cwd=self.tmp.name)
                self.addCleanup(session.close)
                out, err, status = run(args, self.tmp.name, self.env)
                self.assertEqual(session.wait_exit(), status)
                self.assertEqual(session.output, (out + err).replace("\n", "\r\n").encode())
                self.assertEqual(session.termios_changes(), [])
                self.assertFalse(session.alternate_screen)


if __name__ == "__main__":
    unittest.main()
