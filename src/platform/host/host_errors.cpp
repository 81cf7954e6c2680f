/*
 * Sorts host errno values into a few DOS error numbers; a value not listed, 0 included, gives the
 * caller's fallback.
 */
#include "platform/host/host_errors.h"

#include <cerrno>

#include "platform/dos_rules/error_numbers.h"

int DosErrorForErrno(int hostErrno, int fallback)
{
    switch (hostErrno) {
    // ENOENT may also mean a missing directory; ReadHostDirectory turns this result into
    // ErrPathNotFound.
    case ENOENT:
        return ErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return ErrPathNotFound;
    case EMFILE:
    case ENFILE:
        return ErrTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ETXTBSY:
    case EBUSY:
        return ErrAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErrWriteFailed;
    default:
        return fallback;
    }
}
