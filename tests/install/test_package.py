"""What cmake --install and the Debian package of cpack put where: the
stripped program, the manual page, the README with its pictures, the demo
node, the copyright file and the changelog; the package's fields and
dependencies; lintian's verdict; the program and the manual page as they
come out of the package."""

import gzip
import os
import re
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("KELMO_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
VERSION = os.environ["KELMO_VERSION"]   # the project's, as the build knows it
BUILD = os.environ.get("KELMO_BUILD", os.path.join(SOURCE, "build"))
DOC = "usr/share/doc/kelmopad"



def expected_files():
    """The files under /usr, taken from the source tree."""
    files = {"usr/bin/kelmopad", "usr/share/man/man1/kelmopad.1.gz", DOC + "/README.md", DOC + "/copyright",
             DOC + "/changelog.Debian.gz", "usr/share/lintian/overrides/kelmopad"}
    for name in os.listdir(os.path.join(SOURCE, "docs")):
        if name.endswith((".png", ".md")):
            files.add(DOC + "/docs/" + name)
    demo = os.path.join(SOURCE, "examples")
    for node in ("drive_c", "linux_node"):
        for top, dirs, names in os.walk(os.path.join(demo, node)):
            # a demo run in the source tree leaves its batch file and the
            # directory of the confirmed file, which are not installed
            dirs[:] = [name for name in dirs if name != "HATCH.KPD"]
            for name in names:
                if name != "HATCH.BAT":
                    files.add(DOC + "/examples/" + os.path.relpath(os.path.join(top, name), demo))
    return files


def files_under(root):
    return {os.path.relpath(os.path.join(top, name), root)
            for top, _, names in os.walk(root) for name in names}


def output(argv, **options):
    return subprocess.run(argv, check=True, stdout=subprocess.PIPE, timeout=120, **options).stdout.decode()


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        out = os.path.join(cls.tmp.name, "out")
        output(["cpack", "-G", "DEB", "-B", out], cwd=BUILD)
        cls.deb = os.path.join(out, "kelmopad_%s-1_%s.deb" % (VERSION, output(
            ["dpkg", "--print-architecture"]).strip()))
        cls.unpacked = os.path.join(cls.tmp.name, "unpacked")
        output(["dpkg-deb", "-x", cls.deb, cls.unpacked])

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def field(self, name):
        return output(["dpkg-deb", "-f", self.deb, name]).strip()

    def test_holds_the_program_the_manual_and_the_docs(self):
        self.assertEqual(files_under(self.unpacked), expected_files())

    def test_fields_and_dependencies(self):
        self.assertEqual(self.field("Package"), "kelmopad")
        self.assertEqual(self.field("Version"), VERSION + "-1")
        depends = self.field("Depends")
        for library in ["libc6", "libtinfo6", "libstdc++6", "libarchive13"]:
            self.assertRegex(depends, r"(^|, )%s \(>= [^)]+\)" % re.escape(library))
        self.assertNotIn("libpng", depends)   # only the picture tools draw PNGs
        self.assertEqual(self.field("Suggests"), "dosbox")
        self.assertNotRegex(self.field("Maintainer"), r"@(localhost|[^.>]+)>$")

    def test_lintian_finds_no_error_or_warning(self):
        done = subprocess.run(["lintian", "--fail-on", "error,warning", self.deb], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=300)
        tags = done.stdout.decode()
        self.assertEqual([line for line in tags.splitlines() if line[:2] in ("E:", "W:")], [], tags)
        self.assertEqual(done.returncode, 0, tags)

    def test_changelog_names_this_version(self):
        with gzip.open(os.path.join(self.unpacked, DOC, "changelog.Debian.gz")) as f:
            first = f.readline().decode()
        self.assertTrue(first.startswith("kelmopad (%s-1) " % VERSION), first)

    def test_program_is_stripped_and_answers(self):
        program = os.path.join(self.unpacked, "usr/bin/kelmopad")
        self.assertIn(", stripped", output(["file", "-b", program]))
        self.assertEqual(output([program, "--version"]), "kelmopad %s\n" % VERSION)

    def test_manual_page_is_the_source_page(self):
        with gzip.open(os.path.join(self.unpacked, "usr/share/man/man1/kelmopad.1.gz")) as packed, \
                open(os.path.join(SOURCE, "docs", "kelmopad.1"), "rb") as source:
            self.assertEqual(packed.read(), source.read())
        page = output(["man", "-l", os.path.join(self.unpacked, "usr/share/man/man1/kelmopad.1.gz")],
                      env=dict(os.environ, MANWIDTH="80"))
        self.assertIn("KELMOPAD_DRIVES", page)

    def test_cmake_install_lays_out_the_same_files(self):
        prefix = os.path.join(self.tmp.name, "prefix")
        output(["cmake", "--install", BUILD, "--prefix", prefix, "--strip"])
        self.assertEqual(files_under(prefix), {name[len("usr/"):] for name in expected_files()})
        self.assertIn(", stripped", output(["file", "-b", os.path.join(prefix, "bin", "kelmopad")]))


if __name__ == "__main__":
    unittest.main()
