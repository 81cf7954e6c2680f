"""The command line of the real program: --help and --version are answered
on standard output before anything else, with no terminal, no drive map and
no control file needed, and leave a terminal as it was; every other argument
is ignored."""

import os
import subprocess
import tempfile
import unittest

from harness import Session

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")
VERSION = os.environ["KELMO_VERSION"]   # the project's, as the build knows it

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
            ("version after another argument", ["extra", "--version"], version),
            ("help first wins", ["--help", "--version"], None),
        ]
        for name, args, expected in cases:
            with self.subTest(name):
                out, err, status = run(args, self.tmp.name, self.env)
                if expected is None:
                    self.assertTrue(out.startswith("Usage: kelmopad [--help | --version]\n"), out)
                else:
                    self.assertEqual(out, expected)
                self.assertEqual((err, status), ("", 0))

    def test_help_names_what_the_run_reads(self):
        out, _, status = run(["--help"], self.tmp.name, self.env)
        self.assertEqual(status, 0)
        for word in ["KELMOPAD.CTL", "KELMOPAD_DRIVES", "ESCDELAY", "TERM", "LC_ALL", "UTF-8",
                     "80 x 24", "man kelmopad", "  0 ", "  1 ", "Runtime error"]:
            self.assertIn(word, out)
        self.assertTrue(all(len(line) < 80 for line in out.splitlines()), out)

    def test_unwritable_output_fails(self):
        with open("/dev/full", "w") as full:
            done = subprocess.run([KELMOPAD, "--help"], stdout=full, stderr=subprocess.DEVNULL,
                                  env=self.env, timeout=30)
        self.assertEqual(done.returncode, 1)

    def test_other_arguments_are_ignored(self):
        env = dict(self.env, KELMOPAD_DRIVES="C=" + self.tmp.name)
        for args in [[], ["-h"], ["--helpme", "C:\\UPLOAD"]]:
            with self.subTest(args=args):
                self.assertEqual(run(args, self.tmp.name, env), (NOT_FOUND, "", 1))

    def test_terminal_is_left_alone(self):
        """On a terminal, the answer is the text and nothing else: no escape
        sequence, no change of mode, no alternate screen."""
        for args in [["--help"], ["--version"]]:
            with self.subTest(args=args):
                session = Session([KELMOPAD, *args], cwd=self.tmp.name)
                self.addCleanup(session.close)
                self.assertEqual(session.wait_exit(), 0)
                expected, _, _ = run(args, self.tmp.name, self.env)
                self.assertEqual(session.output, expected.replace("\n", "\r\n").encode())
                self.assertEqual(session.termios_changes(), [])
                self.assertFalse(session.alternate_screen)


if __name__ == "__main__":
    unittest.main()
