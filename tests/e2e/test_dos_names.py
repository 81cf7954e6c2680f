"""kelmopad's DOS names of host directories against DOSBox's own: DOSBox
lists each directory and copies every entry by the name it lists, and
copies every entry kelmopad accepts by kelmopad's name; every accepted name
must deliver exactly its file, and nearly every file DOSBox can copy by one
name must be accepted. Directories on the test's own file system and on a
tmpfs, whose listing orders differ, fresh and after files are added and
deleted. The long form of this is tools/dosbox-names-proof."""

import os
import subprocess
import tempfile
import unittest

import dosbox
import names_proof

# Names that compete for aliases, shape them in every way, or cannot be
# named at all.
MIXED = ["Release notes 2025.txt", "Release notes 2026.txt", "Release notes.doc", "Tools.zip", "tools.zip",
         "LONGNA~1.ZIP", "longname_b.zip", "a.b.c.zip", "ab.c.zip", ".abcd", ".ab", "a b.txt", "ab.txt",
         "x.a b", "trail.", "file.html", "...", "archive.tar.gz", "Cyr_файл.txt", "abcdefgh_ф.txt",
         "abcdefghij.txt", "nul.txt", "com1.zip", "a+b.txt", "a.b.c", "README.TXT", "noext",
         "htop.part4.rar", "htop.part9.rar", "far-6.2.zip", "Far-6.2.zip", "letter43..", "draft_Музыка.txt",
         "Backup_Ёлка.txt", "Backup_2.txt", "Музыка.txt", "emmxxxx0.txt", "MSCD001", "ABCD~XYZ.TXT",
         "gcc-13.2.0.tar.xz", "gcc-13.1.0.tar.xz", "GCC-13~1.XZ", "nodelist.pkz", "ABCDEFGHI.ZIP", "NODELIST.HTML"]


def stem(count):
    return ["long file name %d.txt" % i for i in range(count)]


def places():
    found = [tempfile.gettempdir()]
    if dosbox.tmpfs_root():
        found.append(dosbox.tmpfs_root())
    return found


@unittest.skipUnless(dosbox.AVAILABLE, "DOSBox is not installed")
class NamesInDosBox(unittest.TestCase):
    def check(self, proof, log):
        text = "\n".join(log)
        self.assertEqual(proof.failures, [], text)
        self.assertEqual(proof.name_differences, [], text)
        # Only entries kelmopad refuses may go unlisted (DOSBox lists
        # "letter43.." under no name), and DOSBox lists no name kelmopad
        # does not give.
        for _, only_kelmopad, only_dosbox in proof.listing_differences:
            self.assertEqual(only_dosbox, [], text)
            self.assertNotIn(b"-", [fault for _, fault in only_kelmopad], text)
        self.assertGreater(proof.copyable, 0.8 * proof.entries, text)   # DOSBox did copy
        self.assertGreaterEqual(proof.fraction(), 0.95, text)

    def test_accepted_names_deliver_their_files(self):
        log = []
        proof = names_proof.run_places(places(), [250], 18, fixed=[MIXED, stem(12)], log=log.append)
        self.check(proof, log)

    def test_aliases_numbered_past_a_thousand(self):
        log = []
        proof = names_proof.run_places(places(), [], 18, fixed=[stem(1100)], changes=False, log=log.append)
        self.check(proof, log)
        self.assertEqual(proof.accepted, proof.entries, "\n".join(log))


class PrintedNames(unittest.TestCase):
    def test_names_with_tabs_and_line_ends_come_back_whole(self):
        names = ["a\tb.txt", "line\nend.txt", "back\\slash", "cr\rname", "plain.txt", "\\t literal"]
        with tempfile.TemporaryDirectory() as directory:
            for name in names:
                open(os.path.join(directory, name), "w").close()
            entries = dosbox.kelmopad_names(directory)
            printed = subprocess.run([dosbox.DOS_NAMES, directory], check=True, stdout=subprocess.PIPE).stdout
        self.assertEqual(sorted(host for _, _, host in entries), sorted(n.encode() for n in names))
        self.assertEqual(printed.count(b"\n"), len(names))
        self.assertTrue(all(len(entry) == 3 for entry in entries))


if __name__ == "__main__":
    unittest.main()
