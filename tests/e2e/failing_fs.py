"""A file system that passes a directory through and fails on purpose:
creating a file and writing fail with EIO, so that a batch file on it can
only be written in place, and that write fails too.

    failing_fs.py BACKING MOUNTPOINT     (runs until unmounted)
"""

import errno
import os
import sys

from fusepy import FUSE, FuseOSError, Operations


class Failing(Operations):
    def __init__(self, backing):
        self.backing = backing

    def _path(self, path):
        return os.path.join(self.backing, path.lstrip("/"))

    def getattr(self, path, fh=None):
        st = os.lstat(self._path(path))
        return {key: getattr(st, key) for key in ("st_mode", "st_nlink", "st_size", "st_uid", "st_gid",
                                                    "st_atime", "st_mtime", "st_ctime")}

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self._path(path))

    def open(self, path, flags):
        return os.open(self._path(path), flags & ~os.O_TRUNC)

    def create(self, path, mode, fi=None):
        raise FuseOSError(errno.EIO)

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def write(self, path, data, offset, fh):
        raise FuseOSError(errno.EIO)

    def truncate(self, path, length, fh=None):
        raise FuseOSError(errno.EIO)

    def release(self, path, fh):
        os.close(fh)

    def flush(self, path, fh):
        return 0

    def fsync(self, path, datasync, fh):
        return 0


if __name__ == "__main__":
    FUSE(Failing(sys.argv[1]), sys.argv[2], foreground=True)
