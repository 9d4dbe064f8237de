#pragma once
// Reading and replacing whole files, safely.
//
// ReadRegularFile reads a regular file (a symlink to one included) without
// ever blocking: a named pipe, a device, a socket or a folder is refused
// before a byte is read, with the error number EACCES (EISDIR for a folder).
//
// TFileReplace puts new contents at a path only once they are complete:
//  - A symlink is followed to the file it names (a chain of them too; a
//    dangling one names the file to create); the link stays.
//  - Only a regular file is replaced. A named pipe, a device, a socket or a
//    folder at the path (or behind the link) refuses the open and stays as
//    it is; so does an existing file the process may not write.
//  - The new contents are written to a file of their own in the same folder:
//    an anonymous one where the system has them (O_TMPFILE), linked under a
//    temporary name just before it is renamed over the old file; otherwise a
//    named one from the start. The temporary name is a fixed function of the
//    target's name, never longer than it (or than 10 bytes for short names),
//    so a name near the file system's limit saves again, and a temporary
//    left behind by a killed save is removed by the next save of that file.
//  - A replaced file keeps its owner, group and mode bits (setuid, setgid and
//    sticky included) as far as the process may set them; a new file gets
//    the mode 0666 less the umask, as any new file.
// A failure leaves the old file as it was and removes the temporary; the
// error number of the failed step is kept.

#include <QByteArray>
#include <QString>

#include <limits>

// The whole file; err is 0 or the error number of the failure. A file of
// more than maxBytes is not read (EFBIG).
QByteArray ReadRegularFile(const QString& path, int& err, qint64 maxBytes = std::numeric_limits<qsizetype>::max() / 2);

// Raises the platform's text-file error (EInOutError) for an error number of
// a failed file operation: "File not found", "File access denied", "Disk
// full", "Too many open files", "Invalid filename", or "I/O error %d" with
// the number.
[[noreturn]] void RaiseInOutError(int err);

class TFileReplace {
public:
    explicit TFileReplace(const QString& path);
    ~TFileReplace();  // removes the temporary unless committed
    TFileReplace(const TFileReplace&) = delete;
    TFileReplace& operator=(const TFileReplace&) = delete;

    // Each returns false on failure, with Error() the error number.
    bool Open();
    bool Write(const QByteArray& bytes);
    bool Sync();    // the new contents on disk
    bool Commit();  // renamed over the old file, the folder synced
    int Error() const { return FError; }

    // The temporary's name for a file name (bytes of one path component).
    static QByteArray TemporaryName(const QByteArray& name);
    // Tests: whether anonymous temporaries are tried (on by default).
    static void SetAnonymousTemporaries(bool on);

private:
    bool Fail(int err);
    void Discard();

    QString FPath;
    QByteArray FName;  // the final file's name in its folder
    int FDir = -1;     // the final file's folder
    int FFd = -1;      // the new contents
    bool FAnonymous = false;
    bool FNamedExists = false;  // the temporary name is ours now
    bool FCommitted = false;
    int FError = 0;
};
