"""kelmopad's DOS names of host directories against the names DOSBox makes
for the same directories: the same names, and each name reaching the same
file there. Directories on the test's own file system and on a tmpfs, whose
listing orders differ."""

import os
import tempfile
import unittest

import dosbox

# Names that compete for aliases, shape them in every way, or cannot be
# named at all.
MIXED = ["Release notes 2025.txt", "Release notes 2026.txt", "Release notes.doc", "Tools.zip", "tools.zip",
         "LONGNA~1.ZIP", "longname_b.zip", "a.b.c.zip", "ab.c.zip", ".abcd", ".ab", "a b.txt", "ab.txt",
         "x.a b", "trail.", "file.html", "...", "archive.tar.gz", "Cyr_файл.txt", "abcdefgh_ф.txt",
         "abcdefghij.txt", "nul.txt", "com1.zip", "a+b.txt", "a.b.c", "README.TXT", "noext"]


def stem(count):
    return ["long file name %d.txt" % i for i in range(count)]


def is_ascii(data):
    return all(b < 0x80 for b in data)


@unittest.skipUnless(dosbox.AVAILABLE, "DOSBox is not installed")
class NamesInDosBox(unittest.TestCase):
    def check_places(self, sets):
        places = [tempfile.gettempdir()]
        if dosbox.tmpfs_root():
            places.append(dosbox.tmpfs_root())
        for place in places:
            with self.subTest(place=place), tempfile.TemporaryDirectory(dir=place) as drive:
                self.check(drive, sets)

    def check(self, drive, sets):
        """Fills one directory for each set, lets DOSBox list each and copy
        every entry by kelmopad's name, and compares."""
        lines, copies, listed = [], [], {}
        for number, names in enumerate(sets, 1):
            folder = "T%d" % number
            os.makedirs(os.path.join(drive, folder))
            os.makedirs(os.path.join(drive, "OUT", folder))
            for name in names:
                with open(os.path.join(drive, folder, name), "w") as f:
                    f.write("file " + name)
            entries = dosbox.kelmopad_names(os.path.join(drive, folder))
            listed[folder] = entries
            lines.append(b"dir /b C:\\%s > C:\\OUT\\%s.LST" % (folder.encode(), folder.encode()))
            for index, (dos, fault, host) in enumerate(entries):
                # Devices are the devices there; names DOS cannot hold are not typed.
                if fault in (b"device", b"invalid", b"not-ascii"):
                    continue
                lines.append(b"copy C:\\%s\\%s C:\\OUT\\%s\\E%d.OUT" % (folder.encode(), dos, folder.encode(), index))
                copies.append((folder, index, host, fault))
        dosbox.run_batch(drive, lines)

        for folder, entries in listed.items():
            with open(os.path.join(drive, "OUT", folder + ".LST"), "rb") as f:
                shown = [line for line in f.read().splitlines() if line]
            # Names outside ASCII keep their code page form here; DOSBox
            # shows them in its own way, which may well be ASCII.
            others = list(shown)
            for dos, fault, host in entries:
                if is_ascii(host):
                    self.assertIn(dos, others, (folder, host))
                    others.remove(dos)
            self.assertEqual(len(others), sum(1 for entry in entries if not is_ascii(entry[2])), (folder, others))
        for folder, index, host, fault in copies:
            with open(os.path.join(drive, "OUT", folder, "E%d.OUT" % index), "rb") as f:
                self.assertEqual(f.read(), b"file " + host, (folder, host, fault))

    def test_names_and_the_files_they_reach(self):
        self.check_places([MIXED, stem(12), stem(1100)])


if __name__ == "__main__":
    unittest.main()
