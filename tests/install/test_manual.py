"""The manual page: clean under the linters of groff and mandoc and under
man -l, and of the program's own version."""

import os
import re
import subprocess
import unittest

SOURCE = os.environ.get("KELMO_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
VERSION = os.environ["KELMO_VERSION"]   # the project's, as the build knows it
PAGE = os.path.join(SOURCE, "docs", "kelmopad.1")


def complaints(argv, page_on_stdout=False, **env):
    """The status and what the tool said about the page."""
    done = subprocess.run(argv, stdout=subprocess.DEVNULL if page_on_stdout else subprocess.PIPE,
                          stderr=subprocess.PIPE, env=dict(os.environ, **env), timeout=60)
    return done.returncode, (done.stdout or b"").decode() + done.stderr.decode()


class ManualPage(unittest.TestCase):
    def test_linters_find_nothing(self):
        cases = [
            ("mandoc", ["mandoc", "-T", "lint", "-W", "all", PAGE], {}),
            ("groff", ["groff", "-mandoc", "-wall", "-z", PAGE], {}),
            ("man -l", ["man", "--warnings", "-l", PAGE], {"page_on_stdout": True, "MANWIDTH": "80"}),
        ]
        for name, argv, options in cases:
            with self.subTest(name):
                self.assertEqual(complaints(argv, **options), (0, ""))

    def test_has_the_sections_a_sysop_looks_for(self):
        with open(PAGE) as f:
            sections = re.findall(r"^\.SH (.+)$", f.read(), re.M)
        for section in ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "CONTROL FILE", "AREA TABLE",
                        "BATCH FILE", "DRIVES", "ENVIRONMENT", "FILES", "EXIT STATUS", "EXAMPLES", "BUGS"]:
            self.assertIn(section, sections)

    def test_names_the_program_version(self):
        with open(PAGE) as f:
            self.assertRegex(f.readline(), r'^\.TH KELMOPAD 1 \S+ "kelmopad %s" ' % re.escape(VERSION))


if __name__ == "__main__":
    unittest.main()
