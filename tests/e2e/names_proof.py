"""The proof that kelmopad's DOS names reach the files they stand for in
DOSBox: realistic upload directories of colliding names are filled, every
file with its own content; DOSBox lists each directory and copies every
entry it lists by the name it lists (the files it can copy correctly by one
name now), and copies every entry kelmopad accepts by kelmopad's name; the
delivered contents tell which file each name reached.

Used by the short form in the tests (test_dos_names.py) and by the long
form, tools/dosbox-names-proof."""

import collections
import os
import random
import shutil
import tempfile

import dosbox

# A shell line splits at these, so no batch line names an entry that holds one.
SEPARATORS = b" \t,;=+<>|\"/"

PACKAGES = ["gcc", "htop", "far", "linux", "python", "binutils", "nodelist", "busybox", "openssl", "curl",
            "wget", "zlib", "bzip2", "xz-utils", "coreutils", "make", "bash", "vim", "nano", "git",
            "sqlite-autoconf", "freetype", "libpng", "ffmpeg", "golded+", "husky", "binkd", "fidoip", "squish",
            "fastecho"]
EXTS = ["ZIP", "ARJ", "RAR", "LZH", "TXT", "EXE", "COM", "DOC", "7Z", "GZ", "TGZ", "PKZ", "DIZ", "NFO", "PDF",
        "JPG", "MP3", "ISO", "BIN", "DAT"]
LONG_EXTS = ["tar.gz", "tar.xz", "tar.bz2", "zip", "7z", "exe", "html", "jpeg", "docx", "pkz", "json",
             "rar", "iso", "deb", "rpm", "txt"]
WORDS = ["Release notes", "My Photo", "nodelist", "report", "draft", "backup", "Invoice", "setup", "readme",
         "changelog", "FidoNet", "letter", "minutes", "photo", "scan", "music", "mix", "Weekly digest"]
CYRILLIC = ["Музыка", "Ёлка", "Отчёт", "файл", "Письмо", "Фото", "Новый год", "архив", "Заметки", "сеть"]
DEVICES = ["nul", "NUL", "con", "CON", "aux", "prn", "com1", "COM2", "lpt1", "Lpt2", "clock$", "emmxxxx0",
           "XMSXXXX0", "mscd001", "com9", "lpt9"]
HASH_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"


def _version(rng):
    parts = [str(rng.randint(0, 15)), str(rng.randint(0, 20))]
    if rng.random() < 0.6:
        parts.append(str(rng.randint(0, 30)))
    return ".".join(parts)


def _short(rng, length):
    return "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") for _ in range(length))


def _word(rng):
    return rng.choice(WORDS)


# Each shape is a weight and a maker of one host name.
SHAPES = [
    (14, lambda r: "%s.%s" % (_short(r, r.randint(1, 8)), r.choice(EXTS))),                     # 8.3 as it is
    (8, lambda r: ("%s.%s" % (_short(r, r.randint(3, 8)), r.choice(EXTS))).lower()),            # lower-case 8.3
    (18, lambda r: "%s-%s.%s" % (r.choice(PACKAGES), _version(r), r.choice(LONG_EXTS))),       # versions
    (4, lambda r: "%s_%s_amd64.deb" % (r.choice(PACKAGES), _version(r))),
    (10, lambda r: "%s %d.%s" % (_word(r), r.randint(1, 2030), r.choice(["txt", "doc", "jpg", "pdf", "zip"]))),
    (3, lambda r: "%s (%d).%s" % (_word(r), r.randint(1, 9), r.choice(["txt", "jpg"]))),        # blanks
    (6, lambda r: "%s.part%d.rar" % (r.choice(PACKAGES), r.randint(1, 30))),                   # several dots
    (4, lambda r: "%s.%d.%02d.%s" % (r.choice(["backup", "log", "db", "site"]), r.randint(2019, 2026),
                                     r.randint(1, 12), r.choice(["tar.gz", "zip", "7z"]))),
    (2, lambda r: ".".join(r.choice("abcxyz") for _ in range(r.randint(3, 5))) + ".zip"),
    (3, lambda r: "%s~%d.%s" % (_short(r, r.randint(1, 6)), r.randint(1, 9), r.choice(EXTS))),  # alias-like
    (2, lambda r: "%s~%d" % (_short(r, 6), r.randint(1, 3))),
    (4, lambda r: "%s.%s" % (_short(r, 9), r.choice(EXTS))),                                     # 9.3
    (3, lambda r: "%s.%s" % (_short(r, r.randint(1, 8)), r.choice(["HTML", "JPEG", "DOCX", "JSON"]))),  # 8.4
    (2, lambda r: "%s%d.pkz" % (r.choice(["fdn", "nodelist", "pntseg", "z2pnt"]), r.randint(1, 365))),
    (6, lambda r: "%s_%s-%d.%s" % (_word(r).lower().replace(" ", "_"), r.choice(["final", "old", "new", "v2"]),
                                   r.randint(1, 99), r.choice(["zip", "txt", "pdf"]))),
    (4, lambda r: "%s_%s.%s" % (_word(r).split()[0], r.choice(CYRILLIC), r.choice(["txt", "zip", "doc"]))),
    (2, lambda r: "%s.%s" % (r.choice(CYRILLIC), r.choice(["txt", "zip", "doc", "mp3"]))),       # not ASCII
    (1, lambda r: r.choice(CYRILLIC) + str(r.randint(1, 99))),
    (1, lambda r: r.choice(DEVICES) + r.choice(["", ".txt", ".ZIP", ".log"])),                 # devices
    (1, lambda r: "%s~%s.%s" % (_short(r, 4).upper(), "".join(r.choice(HASH_CHARS) for _ in range(3)),
                                r.choice(EXTS))),                                                 # Wine-shaped
    (1, lambda r: r.choice([".htaccess", ".profile", "letter%d.." % r.randint(1, 99), "trail%d." % r.randint(1, 99),
                            ".%s" % _short(r, 3).lower(), "a\tb%d.txt" % r.randint(1, 9)])),
]


def realistic_names(rng, count):
    """count distinct host names of the shapes sysops find in upload
    directories, with the case twins they hold (Tools.zip and tools.zip)."""
    weights = [weight for weight, _ in SHAPES]
    makers = [maker for _, maker in SHAPES]
    names = []
    seen = set()
    while len(names) < count:
        if names and rng.random() < 0.04:
            name = rng.choice(names)
            name = rng.choice([name.swapcase(), name.capitalize(), name.upper(), name.lower()])
        else:
            name = rng.choices(makers, weights)[0](rng)
        if rng.random() < 0.05:
            name = name.swapcase() if rng.random() < 0.5 else name.capitalize()
        if name not in seen and "/" not in name:
            seen.add(name)
            names.append(name)
    return names


def mirror_names(rng, count):
    """count distinct names of a mirror's directory: one package in many
    versions and archive kinds, so that hundreds of aliases share a base."""
    names = set()
    while len(names) < count:
        name = "linux-%d.%d.%d.%s" % (rng.randint(2, 6), rng.randint(0, 19), rng.randint(0, 199),
                                      rng.choice(["tar.xz", "tar.gz", "tar.sign", "patch.xz", "zip"]))
        names.add(name.capitalize() if rng.random() < 0.03 else name)
    return sorted(names)


def _content(folder, host):
    return b"kelmo proof " + folder.encode() + b" " + host


def fill(drive, folder, names):
    """Writes the files of one directory below the host directory drive."""
    directory = os.path.join(drive, folder)
    os.makedirs(directory, exist_ok=True)
    for name in names:
        host = name.encode()
        with open(os.path.join(directory, name), "wb") as f:
            f.write(_content(folder, host))


def _neighbour(rng, name):
    """A name of the same shape: the case turned, or one digit changed."""
    digits = [i for i, c in enumerate(name) if c.isdigit()]
    if not digits or rng.random() < 0.3:
        return name.swapcase()
    i = rng.choice(digits)
    return name[:i] + rng.choice("0123456789") + name[i + 1:]


def change(drive, folder, rng, count):
    """Deletes count files of a directory and adds count new ones, half of
    them of the deleted files' shapes, so that listing order and aliases
    move."""
    directory = os.path.join(drive, folder)
    present = sorted(os.listdir(directory))
    gone = rng.sample(present, min(count, len(present) // 3))
    for name in gone:
        os.remove(os.path.join(directory, name))
    left = set(present) - set(gone)
    fresh = set()
    for name in gone[::2] + realistic_names(rng, count * 2):
        candidate = _neighbour(rng, name) if name in gone else name
        if candidate not in left and len(fresh) < count:
            fresh.add(candidate)
    fill(drive, folder, sorted(fresh))


def _is_device(name, devices):
    return name.split(b".")[0].upper() in devices


# The names Debian's DOSBox 0.74 takes for devices in its own settings (two
# serial ports), with any extension, as probe_devices finds them: a copy
# reads the console, reads nothing, or writes without end.
DOSBOX_DEVICES = {b"CON", b"PRN", b"AUX", b"NUL", b"LPT1", b"COM1", b"COM2", b"EMMXXXX0", b"MSCD001"}


class Proof:
    """What one run of the proof found, summed over its directories."""

    def __init__(self):
        self.entries = 0
        self.copyable = 0            # files DOSBox copies correctly by a name it lists once
        self.accepted_copyable = 0   # of those, the ones kelmopad accepts and whose copy arrives
        self.accepted = 0
        self.accepted_beyond = 0     # accepted and delivered, though DOSBox lists no single name for them
        self.failures = []           # an accepted entry that delivers another file or none
        self.name_differences = []   # a file DOSBox copies by another name than kelmopad's
        self.faults = collections.Counter()     # every entry, by kelmopad's fault
        self.refused = collections.Counter()    # copyable files kelmopad refuses, by fault
        self.refused_samples = collections.defaultdict(list)
        self.listing_differences = []

    def fraction(self):
        return self.accepted_copyable / self.copyable if self.copyable else 1.0

    def add(self, other):
        for key in ("entries", "copyable", "accepted_copyable", "accepted", "accepted_beyond"):
            setattr(self, key, getattr(self, key) + getattr(other, key))
        self.failures += other.failures
        self.name_differences += other.name_differences
        self.listing_differences += other.listing_differences
        self.faults.update(other.faults)
        self.refused.update(other.refused)
        for fault, samples in other.refused_samples.items():
            self.refused_samples[fault] = (self.refused_samples[fault] + samples)[:8]


def _timeout(count):
    return 60 + count // 50


def _read_delivered(path, owners):
    """(folder, host name) of the file whose bytes arrived at path, b"" for
    bytes of no file, None when nothing arrived."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return None
    return owners.get(data, b"")


def prove(drive, folders, label=""):
    """Runs the proof over the directories folders of the host directory
    drive (their files written by fill), in three DOSBox runs: the listings,
    the copies by DOSBox's names, the copies by kelmopad's names."""
    out = os.path.join(drive, "OUT")
    kelmopad = {}
    owners = {}
    for folder in folders:
        kelmopad[folder] = dosbox.kelmopad_names(os.path.join(drive, folder))
        for _, _, host in kelmopad[folder]:
            owners[_content(folder, host)] = (folder, host)
        for part in ("L", "K"):
            os.makedirs(os.path.join(out, folder, part), exist_ok=True)
    total = sum(len(entries) for entries in kelmopad.values())

    dosbox.run_batch(drive, [b"dir /b C:\\%s > C:\\OUT\\%s.LST" % (f.encode(), f.encode()) for f in folders],
                     timeout=_timeout(total))
    listed = {}
    lines = []
    for folder in folders:
        with open(os.path.join(out, folder + ".LST"), "rb") as f:
            listed[folder] = [line for line in f.read().split(b"\r\n") if line]
        for n, name in enumerate(listed[folder]):
            if not any(c in SEPARATORS for c in name) and not _is_device(name, DOSBOX_DEVICES):
                lines.append(b"copy C:\\%s\\%s C:\\OUT\\%s\\L\\%d.DAT" % (folder.encode(), name, folder.encode(), n))
    dosbox.run_batch(drive, lines, timeout=_timeout(total))

    lines = []
    for folder in folders:
        for k, (dos, fault, _) in enumerate(kelmopad[folder]):
            if fault == b"-":
                lines.append(b"copy C:\\%s\\%s C:\\OUT\\%s\\K\\%d.DAT" % (folder.encode(), dos, folder.encode(), k))
    dosbox.run_batch(drive, lines, timeout=_timeout(total))

    proof = Proof()
    for folder in folders:
        proof.add(_compare(out, folder, label + folder, kelmopad[folder], listed[folder], owners))
    return proof


def _compare(out, folder, label, entries, listed, owners):
    proof = Proof()
    proof.entries = len(entries)
    times = collections.Counter(listed)
    by_dosbox = {}
    for n, name in enumerate(listed):
        arrived = _read_delivered(os.path.join(out, folder, "L", "%d.DAT" % n), owners)
        if times[name] == 1 and arrived and arrived[0] == folder:
            by_dosbox[arrived[1]] = name
    proof.copyable = len(by_dosbox)

    given = collections.Counter(dos for dos, _, _ in entries)
    if given != times:
        fault_of = {dos: fault for dos, fault, _ in entries}
        proof.listing_differences.append((label, [(n, fault_of[n]) for n in sorted((given - times).elements())],
                                          sorted((times - given).elements())))
    for k, (dos, fault, host) in enumerate(entries):
        proof.faults[fault] += 1
        name = by_dosbox.get(host)
        if name is not None and name != dos:
            proof.name_differences.append((label, host, dos, name))
        if fault != b"-":
            if name is not None:
                proof.refused[fault] += 1
                if len(proof.refused_samples[fault]) < 8:
                    proof.refused_samples[fault].append((host, dos))
            continue
        proof.accepted += 1
        arrived = _read_delivered(os.path.join(out, folder, "K", "%d.DAT" % k), owners)
        if arrived != (folder, host):
            proof.failures.append((label, host, dos, arrived))
        elif name is not None:
            proof.accepted_copyable += 1
        else:
            proof.accepted_beyond += 1
    return proof


# Where kelmopad puts the files it confirmed, beside its batch file.
CONFIRMED = "HATCH.KPD"


class Stale:
    """Files named when their directory was fresh, copied by those names
    after it changed: from their own directory, and from kelmopad's
    directory of the confirmed files, where each waits as a hard link under
    the name it was confirmed by."""

    def __init__(self):
        self.survivors = 0
        self.own_other = 0       # by the old name in its own directory: another file arrived
        self.own_none = 0        # nothing arrived
        self.confirmed_other = 0
        self.confirmed_none = 0

    def add(self, other):
        for key in vars(self):
            setattr(self, key, getattr(self, key) + getattr(other, key))


def confirm(drive, folders):
    """What kelmopad does at YES for every file it accepts in the folders:
    a hard link under its DOS name in its own directory. Gives the names."""
    named = {}
    for folder in folders:
        links = os.path.join(drive, CONFIRMED, folder)
        os.makedirs(links, exist_ok=True)
        named[folder] = [(dos, host) for dos, fault, host in dosbox.kelmopad_names(os.path.join(drive, folder))
                         if fault == b"-"]
        for dos, host in named[folder]:
            os.link(os.path.join(drive.encode(), folder.encode(), host), os.path.join(links.encode(), dos))
    return named


def prove_stale(drive, named):
    """Copies every file that confirm named and that is still there, in one
    DOSBox run, both ways, and counts what arrived."""
    out = os.path.join(drive, "OUT")
    lines = []
    survivors = {}
    for folder, entries in named.items():
        directory = os.path.join(drive, folder)
        survivors[folder] = [(dos, host) for dos, host in entries
                             if os.path.exists(os.path.join(directory.encode(), host))]
        for part in ("S", "H"):
            os.makedirs(os.path.join(out, folder, part), exist_ok=True)
        for k, (dos, _) in enumerate(survivors[folder]):
            lines.append(b"copy C:\\%s\\%s C:\\OUT\\%s\\S\\%d.DAT" % (folder.encode(), dos, folder.encode(), k))
            lines.append(b"copy C:\\%s\\%s\\%s C:\\OUT\\%s\\H\\%d.DAT"
                         % (CONFIRMED.encode(), folder.encode(), dos, folder.encode(), k))
    dosbox.run_batch(drive, lines, timeout=_timeout(len(lines)))
    stale = Stale()
    for folder, entries in survivors.items():
        stale.survivors += len(entries)
        for k, (_, host) in enumerate(entries):
            for part, other, none in (("S", "own_other", "own_none"), ("H", "confirmed_other", "confirmed_none")):
                try:
                    with open(os.path.join(out, folder, part, "%d.DAT" % k), "rb") as f:
                        arrived = f.read()
                except FileNotFoundError:
                    setattr(stale, none, getattr(stale, none) + 1)
                    continue
                if arrived != _content(folder, host):
                    setattr(stale, other, getattr(stale, other) + 1)
    return stale


def stale_report(stale, title):
    return ["%s: %d files confirmed and still there after the change; by their old names in their own "
            "directory %d delivered another file and %d nothing; from kelmopad's directory of the confirmed "
            "files %d another file and %d nothing"
            % (title, stale.survivors, stale.own_other, stale.own_none, stale.confirmed_other, stale.confirmed_none)]


def _show(name):
    return name.decode("utf-8", "backslashreplace").encode("unicode_escape").decode("ascii")


def report(proof, title, details=True):
    """The lines that say what a proof found; without details only the
    figures."""
    lines = ["%s: %d entries, %d copied correctly by DOSBox by one listed name, %d of them accepted: %.1f %%"
             % (title, proof.entries, proof.copyable, proof.accepted_copyable, 100 * proof.fraction()),
             "  accepted %d in all (%d reached by a name DOSBox does not list); faults of all entries: %s"
             % (proof.accepted, proof.accepted_beyond,
                ", ".join("%s %d" % (f.decode(), n) for f, n in sorted(proof.faults.items())))]
    for fault, count in sorted(proof.refused.items()):
        samples = ", ".join("%s as %s" % (_show(h), _show(d)) for h, d in proof.refused_samples[fault][:4])
        lines.append("  refused though DOSBox copies it, %s: %d (%s)" % (fault.decode(), count, samples))
    lines.append("  %d failures, %d names that differ from DOSBox's, %d listings that differ"
                 % (len(proof.failures), len(proof.name_differences), len(proof.listing_differences)))
    if not details:
        return lines
    for folder, host, dos, arrived in proof.failures:
        what = "nothing" if arrived is None else "bytes of no file" if arrived == b"" else _show(arrived[1])
        lines.append("  FAILURE %s: %s accepted as %s delivers %s" % (folder, _show(host), _show(dos), what))
    for folder, host, dos, name in proof.name_differences:
        lines.append("  name differs %s: %s: kelmopad %s, DOSBox %s" % (folder, _show(host), _show(dos), _show(name)))
    for folder, only_kelmopad, only_dosbox in proof.listing_differences:
        lines.append("  listing differs in %s: kelmopad alone %s, DOSBox alone %s"
                     % (folder, ["%s (%s)" % (_show(n), f.decode()) for n, f in only_kelmopad[:6]],
                        [_show(n) for n in only_dosbox[:6]]))
    return lines


def run_places(places, sizes, seed, fixed=(), mirror=0, changes=True, log=print, stale=None):
    """The proof in each place (a directory on the file system to try) over
    realistic directories of the given sizes, the fixed sets of names and a
    mirror's directory of that many names, fresh and, with changes, again
    after files are added and deleted. Returns the sum of all; a Stale given
    sums the files confirmed fresh and copied after the change."""
    total = Proof()
    for place in places:
        rng = random.Random(seed)
        drive = _fresh_drive(place)
        try:
            sets = [realistic_names(rng, size) for size in sizes] + [list(names) for names in fixed]
            if mirror:
                sets.append(mirror_names(rng, mirror))
            folders = []
            for number, names in enumerate(sets, 1):
                folder = "D%d" % number
                fill(drive, folder, names)
                folders.append(folder)
            proof = prove(drive, folders, place + " fresh ")
            for line in report(proof, "%s, fresh" % place):
                log(line)
            total.add(proof)
            if changes:
                _clear_out(drive)
                named = confirm(drive, folders) if stale is not None else {}
                for folder, names in zip(folders, sets):
                    change(drive, folder, rng, max(2, len(names) // 5))
                if stale is not None:
                    found = prove_stale(drive, named)
                    for line in stale_report(found, "%s, stale names" % place):
                        log(line)
                    stale.add(found)
                    _clear_out(drive)
                proof = prove(drive, folders, place + " changed ")
                for line in report(proof, "%s, after files were added and deleted" % place):
                    log(line)
                total.add(proof)
        finally:
            _remove(drive)
    return total


def _fresh_drive(place):
    return tempfile.mkdtemp(prefix="kelmo-proof-", dir=place)


def _clear_out(drive):
    shutil.rmtree(os.path.join(drive, "OUT"), ignore_errors=True)


def _remove(drive):
    shutil.rmtree(drive, ignore_errors=True)


def probe_devices(place, names, timeout=20):
    """For each name, a host file of that name is written and DOSBox copies
    it, each in a run of its own: the name is a device in DOSBox unless the
    copy holds the host file's bytes. Returns {name: what happened}."""
    found = {}
    for name in names:
        drive = _fresh_drive(place)
        try:
            os.makedirs(os.path.join(drive, "P"))
            os.makedirs(os.path.join(drive, "OUT"))
            data = b"host file " + name
            with open(os.path.join(drive, "P", name.decode()), "wb") as f:
                f.write(data)
            with open(os.path.join(drive, "RUN.BAT"), "wb") as f:
                f.write(b"@echo off\r\ncopy C:\\P\\%s C:\\OUT\\COPY.DAT\r\n" % name)
            status = dosbox.run_dosbox(drive, ["call c:\\run.bat"], timeout)
            copy = os.path.join(drive, "OUT", "COPY.DAT")
            size = os.path.getsize(copy) if os.path.exists(copy) else None
            copied = b""
            if size is not None:
                with open(copy, "rb") as f:
                    copied = f.read(len(data) + 1)
            if status is None:
                found[name] = "device: killed after %d s, %s bytes written" % (timeout, size)
            elif status != 0:
                found[name] = "device: DOSBox stopped (status %d), %s bytes written" % (status, size)
            elif copied == data:
                found[name] = "file"
            else:
                found[name] = "device: %s bytes copied, not the file's" % size
        finally:
            _remove(drive)
    return found
