#include "platform/FileAccess.h"

#include "platform/SysUtils.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool gAnonymous = true;

int OpenRetrying(const QByteArray& path, int flags)
{
    int fd;
    do
        fd = ::open(path.constData(), flags | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The path a symlink chain ends at; the path itself when it is no link, and
// also when the chain does not end (a loop), so that the link is replaced.
QString FinalPath(const QString& path)
{
    QFileInfo fi(path);
    if (!fi.isSymLink())
        return path;
    int depth = 128;
    while (--depth && fi.isSymLink())
        fi.setFile(fi.symLinkTarget());
    return depth > 0 ? fi.filePath() : path;
}

quint32 Fnv(const QByteArray& bytes)
{
    quint32 h = 2166136261u;
    for (const char c : bytes)
        h = (h ^ quint8(c)) * 16777619u;
    return h;
}
}  // namespace

void RaiseInOutError(int err)
{
    const char* message = nullptr;
    switch (err) {
    case ENOENT: message = SysMsg::FileNotFound; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: message = SysMsg::FileAccessDenied; break;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: message = SysMsg::DiskFull; break;
    case EMFILE:
    case ENFILE: message = SysMsg::TooManyOpenFiles; break;
    case ENAMETOOLONG:
    case EINVAL: message = SysMsg::InvalidFilename; break;
    default: break;
    }
    if (message)
        throw EInOutError(QString::fromLatin1(message));
    throw EInOutError(Exception::Fmt(QString::fromLatin1(SysMsg::IOError), {QString::number(err)}));
}

QByteArray ReadRegularFile(const QString& path, int& err, qint64 maxBytes)
{
    err = 0;
    // Non-blocking: opening a named pipe waits for a writer otherwise.
    const int fd = OpenRetrying(QFile::encodeName(path), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        err = errno;
        return {};
    }
    QByteArray bytes;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (S_ISDIR(st.st_mode)) {
        err = EISDIR;
    } else if (!S_ISREG(st.st_mode)) {
        err = EACCES;
    } else if (qint64(st.st_size) > maxBytes) {
        err = EFBIG;
    } else {
        QByteArray buffer;
        qsizetype have = 0;
        qsizetype want = qsizetype(st.st_size) + 1;  // one more: the file may have grown
        for (;;) {
            if (buffer.size() < want)
                buffer.resize(want);
            const ssize_t got = ::read(fd, buffer.data() + have, size_t(buffer.size() - have));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                err = errno;
                break;
            }
            if (got == 0)
                break;
            have += got;
            if (have > maxBytes) {
                err = EFBIG;  // it grew past the limit while being read
                break;
            }
            if (have == buffer.size())
                want = buffer.size() < maxBytes / 2 ? buffer.size() * 2 : maxBytes + 1;
        }
        buffer.resize(have);
        if (err == 0)
            bytes = std::move(buffer);
    }
    ::close(fd);
    return bytes;
}

void TFileReplace::SetAnonymousTemporaries(bool on) { gAnonymous = on; }

QByteArray TFileReplace::TemporaryName(const QByteArray& name)
{
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", unsigned(Fnv(name)));
    QByteArray out;
    if (name.size() < 12) {
        out = QByteArray(".~") + hash;
    } else {
        // The name's start, cut back to a whole UTF-8 character.
        qsizetype keep = name.size() - 10;
        while (keep > 0 && (quint8(name[keep]) & 0xC0) == 0x80)
            --keep;
        out = name.left(keep) + ".~" + hash;
    }
    if (out == name)
        out[out.size() - 1] = out.back() == '0' ? '1' : '0';
    return out;
}

TFileReplace::TFileReplace(const QString& path) : FPath(path) {}

TFileReplace::~TFileReplace()
{
    Discard();
    if (FDir >= 0)
        ::close(FDir);
}

bool TFileReplace::Fail(int err)
{
    FError = err != 0 ? err : EIO;
    return false;
}

void TFileReplace::Discard()
{
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
    if (FNamedExists && !FCommitted)
        ::unlinkat(FDir, TemporaryName(FName).constData(), 0);
    FNamedExists = false;
}

bool TFileReplace::Open()
{
    const QFileInfo final(FinalPath(FPath));
    const QByteArray finalPath = QFile::encodeName(final.filePath());
    FName = QFile::encodeName(final.fileName());
    if (FName.isEmpty())
        return Fail(EISDIR);

    struct stat old {};
    bool exists = false;
    if (::stat(finalPath.constData(), &old) == 0) {
        exists = true;
        if (S_ISDIR(old.st_mode))
            return Fail(EISDIR);
        if (!S_ISREG(old.st_mode))
            return Fail(EACCES);  // a pipe, a device or a socket stays
        if (::access(finalPath.constData(), W_OK) != 0)
            return Fail(errno);
    } else if (errno != ENOENT && errno != ELOOP) {
        return Fail(errno);  // a link loop is replaced like a dangling link
    }

    FDir = OpenRetrying(QFile::encodeName(final.path()), O_RDONLY | O_DIRECTORY);
    if (FDir < 0)
        return Fail(errno);

    const mode_t createMode = exists ? 0600 : 0666;
    // An anonymous file is linked in through /proc (or, with the right to,
    // by its descriptor); without either it could not be linked at all.
    if (gAnonymous && (::access("/proc/self/fd", X_OK) == 0 || ::geteuid() == 0)) {
        do
            FFd = ::openat(FDir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode);
        while (FFd < 0 && errno == EINTR);
        FAnonymous = FFd >= 0;
    }
    if (FFd < 0) {
        // A named temporary; whatever a killed save left under its name goes.
        const QByteArray temp = TemporaryName(FName);
        if (::unlinkat(FDir, temp.constData(), 0) != 0 && errno != ENOENT)
            return Fail(errno);
        do
            FFd = ::openat(FDir, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        while (FFd < 0 && errno == EINTR);
        if (FFd < 0)
            return Fail(errno);
        FNamedExists = true;
    }
    if (exists) {
        // Owner first: changing it clears the setuid and setgid bits.
        if (::fchown(FFd, old.st_uid, old.st_gid) != 0)
            (void)!::fchown(FFd, uid_t(-1), old.st_gid);
        (void)!::fchmod(FFd, old.st_mode & 07777);
    }
    return true;
}

bool TFileReplace::Write(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(FFd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(errno);
        }
        if (n == 0)
            return Fail(EIO);
        p += n;
        left -= n;
    }
    return true;
}

bool TFileReplace::Sync() { return ::fsync(FFd) == 0 || Fail(errno); }

bool TFileReplace::Commit()
{
    const QByteArray temp = TemporaryName(FName);
    if (FAnonymous) {
        if (::unlinkat(FDir, temp.constData(), 0) != 0 && errno != ENOENT)
            return Fail(errno);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(FFd);
        if (::linkat(AT_FDCWD, self.constData(), FDir, temp.constData(), AT_SYMLINK_FOLLOW) != 0
            && ::linkat(FFd, "", FDir, temp.constData(), AT_EMPTY_PATH) != 0)
            return Fail(errno);
        FNamedExists = true;
    }
    // What lies at the name now must still be a regular file (or nothing).
    struct stat st {};
    if (::fstatat(FDir, FName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)
        && !S_ISLNK(st.st_mode))
        return Fail(EACCES);
    if (::renameat(FDir, temp.constData(), FDir, FName.constData()) != 0)
        return Fail(errno);
    FCommitted = true;
    ::close(FFd);
    FFd = -1;
    FNamedExists = false;
    // The rename itself made durable too; the file is complete either way.
    ::fsync(FDir);
    return true;
}
