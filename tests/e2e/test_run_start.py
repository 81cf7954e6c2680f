"""The start of a run through the real program: the banner, the control file's
messages and exits, the drive map and the memory check, read from standard
output and the exit status."""

import os
import resource
import subprocess
import tempfile
import unittest

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")
# In the sanitizer build the program reserves a vast shadow of its address
# space before it starts, so no address-space limit lets it run at all.
SANITIZED = os.environ.get("KELMO_SANITIZED") == "1"

BANNER = "\n(*) Starting Kelmo Shell v3.0beta 12.11.96\n(*) Reading KELMOPAD.CTL.\n"
TEMPLATES = "FIX fix\r\nCOPY copy\r\nPUT put\r\n"


def run(cwd, drives, preexec=None):
    """Runs kelmopad without a controlling terminal; returns (stdout, status)."""
    env = dict(os.environ, KELMOPAD_DRIVES=drives)
    done = subprocess.run([KELMOPAD], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          start_new_session=True, preexec_fn=preexec, timeout=30)
    return done.stdout.decode("cp866"), done.returncode


class RunStart(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.work = os.path.join(self.root, "work")
        os.mkdir(self.work)
        self.drives = "C=" + self.root

    def tearDown(self):
        self.tmp.cleanup()

    def control(self, text):
        with open(os.path.join(self.work, "KELMOPAD.CTL"), "w", newline="") as f:
            f.write(text)

    def test_control_file_exits(self):
        cases = [
            ("missing", None,
             "(!) Not found KELMOPAD.CTL !\n(@) Program terminated with errorlevel 1.\n"
             "(@) Thanks for use Kelmo Shell v2.0beta 12.11.96 !\n"),
            ("empty", "", '(!) Error in KELMOPAD.CTL : Not assigned "Fix" command!\n'),
            ("no copy", "FIX f\r\nPUT p\r\n", '(!) Error in KELMOPAD.CTL : Not assigned "Copy" command!\n'),
            ("unknown keyword on line 7 and no put",
             "; one\r\n ; two\r\n   \r\nFIX f\r\n\r\nCOPY c\r\nBOGUS x\r\n",
             "(!) Error in KELMOPAD.CTL(7) : No command !\n"
             '(!) Error in KELMOPAD.CTL : Not assigned "Put" command!\n'),
        ]
        for name, text, lines in cases:
            with self.subTest(name):
                path = os.path.join(self.work, "KELMOPAD.CTL")
                if os.path.exists(path):
                    os.remove(path)
                if text is not None:
                    self.control(text)
                out, status = run(self.work, self.drives)
                self.assertEqual(out, BANNER + lines)
                self.assertEqual(status, 1)

    def test_complete_control_file_reaches_the_screen(self):
        self.control(TEMPLATES)
        out, status = run(self.work, self.drives)
        self.assertTrue(out.startswith(BANNER + "(*) Analising memory resources.\n"), out)
        # Without a controlling terminal the form cannot be drawn.
        self.assertIn("(!) ", out.split("(*) Analising memory resources.\n", 1)[1])
        self.assertEqual(status, 1)

    def test_malformed_drive_map(self):
        self.control(TEMPLATES)
        os.mkdir(os.path.join(self.root, "d"))
        for entry in ("nonsense", "C=%s:D=%s/d" % (self.root, self.root), "C=%s,D=%s/d" % (self.root, self.root)):
            with self.subTest(entry):
                drives = "A=/tmp;" + entry
                out, status = run(self.work, drives)
                self.assertEqual(out, '\n(!) Bad drive map entry "%s" in KELMOPAD_DRIVES.\n' % entry)
                self.assertEqual(status, 1)

    @unittest.skipIf(SANITIZED, "measures address-space limits, which a sanitizer build cannot run under")
    def test_memory_limits(self):
        """Under address-space limits rising page by page, every run ends
        cleanly: too small to start is a runtime error 203, and the first
        limit that gets past the control file leaves less than 20,000 bytes
        and gets the memory exit."""
        self.control(TEMPLATES)
        checked = BANNER + "(*) Analising memory resources.\n"
        low, high = 1 << 20, 64 << 20
        while high - low > PAGE:
            middle = (low + high) // 2 // PAGE * PAGE
            out, _ = self.run_limited(middle)
            if out.startswith(checked):
                high = middle
            else:
                low = middle
        out, status = self.run_limited(high)
        self.assertEqual(out, checked + "\a(!) Not enough memory!\n")
        self.assertEqual(status, 1)
        out, status = self.run_limited(low)
        if out:
            self.assertRegex(out.splitlines()[-1], r"^Runtime error 203 at [0-9A-F]{4}:[0-9A-F]{4}\.$")
            self.assertEqual(status, 203)

    def run_limited(self, limit):
        def limited():
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
        return run(self.work, self.drives, preexec=limited)


PAGE = 4096

if __name__ == "__main__":
    unittest.main()
