// Reading and replacing whole files: only regular files are read or
// replaced, never blocking on a pipe or a device; a replaced file keeps its
// owner and mode; the temporary's name fits wherever the target's does and a
// temporary left behind does not stay. Pipes and device nodes are made in a
// temporary folder; /dev/null itself is only ever tried without the rights
// to replace it.
#include <QtTest>

#include "platform/FileAccess.h"
#include "platform/Picture.h"
#include "platform/SysUtils.h"
#include "support/FileNodes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray Local(const QString& path) { return QFile::encodeName(path); }

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The whole replace; 0 or the error number of the step that failed.
int Replace(const QString& path, const QByteArray& bytes)
{
    TFileReplace r(path);
    if (r.Open() && r.Write(bytes) && r.Sync() && r.Commit())
        return 0;
    return r.Error() != 0 ? r.Error() : -1;
}

// A node of the given kind at path: "fifo", "device" (a null device node of
// its own, where the process may make one) or "folder".
mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(Local(path).constData(), &st) == 0 ? st.st_mode : 0;
}

struct TAnonymousOff {
    explicit TAnonymousOff(bool off) { TFileReplace::SetAnonymousTemporaries(!off); }
    ~TAnonymousOff() { TFileReplace::SetAnonymousTemporaries(true); }
};
}  // namespace

class TestFileAccess : public QObject {
    Q_OBJECT
    QTemporaryDir* dir = nullptr;
    QString P(const QString& name) const { return dir->filePath(name); }

private Q_SLOTS:
    void init()
    {
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
    }
    void cleanup() { delete dir; }

    // Reading refuses what is not a regular file at once; a link to a
    // regular file reads it.
    void readsRegularFilesOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::newRow("regular file") << "file" << 0;
        QTest::newRow("link to a regular file") << "link-file" << 0;
        QTest::newRow("named pipe without a writer") << "fifo" << EACCES;
        QTest::newRow("link to a named pipe") << "link-fifo" << EACCES;
        QTest::newRow("/dev/zero") << "zero" << EACCES;
        QTest::newRow("folder") << "folder" << EISDIR;
        QTest::newRow("missing") << "missing" << ENOENT;
        QTest::newRow("larger than the limit") << "big" << EFBIG;
    }
    void readsRegularFilesOnly()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        QVERIFY(WriteBytes(P("file"), "content"));
        QVERIFY(MakeNode("fifo", P("fifo")));
        QVERIFY(MakeNode("folder", P("folder")));
        QVERIFY(QFile::link(P("file"), P("link-file")));
        QVERIFY(QFile::link(P("fifo"), P("link-fifo")));
        const QString path = kind == u"zero" ? QStringLiteral("/dev/zero") : kind == u"big" ? P("file") : P(kind);
        int err = -1;
        const QByteArray got = ReadRegularFile(path, err, kind == u"big" ? 6 : 1 << 20);
        QCOMPARE(err, error);
        QCOMPARE(got, error == 0 ? QByteArray("content") : QByteArray());
    }

    // What is not a regular file is never replaced: the open fails and the
    // node stays as it was, with nothing left beside it.
    void replacesRegularFilesOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("viaLink");
        QTest::newRow("named pipe") << "fifo" << false;
        QTest::newRow("link to a named pipe") << "fifo" << true;
        QTest::newRow("device node") << "device" << false;
        QTest::newRow("link to a device node") << "device" << true;
        QTest::newRow("folder") << "folder" << false;
    }
    void replacesRegularFilesOnly()
    {
        QFETCH(QString, kind);
        QFETCH(bool, viaLink);
        if (!MakeNode(kind, P("node")))
            QSKIP("this process may not make device nodes");
        const mode_t before = ModeOf(P("node"));
        QString target = P("node");
        if (viaLink) {
            QVERIFY(QFile::link(P("node"), P("link")));
            target = P("link");
        }
        const QStringList entries = Entries(dir->path());
        for (const bool anonymous : {true, false}) {
            TAnonymousOff off(!anonymous);
            TFileReplace r(target);
            QVERIFY(!r.Open());
            QVERIFY(r.Error() != 0);
        }
        QCOMPARE(ModeOf(P("node")), before);
        QCOMPARE(Entries(dir->path()), entries);
        if (viaLink)
            QVERIFY(QFileInfo(P("link")).isSymLink());
    }

    // The system's /dev/null through a link in the folder: tried in a child
    // process that, when run as root, first gives up the rights that could
    // replace it; the cases above show the same refusal with full rights.
    void devNullThroughLinkStays()
    {
        const mode_t before = ModeOf(QStringLiteral("/dev/null"));
        QVERIFY(S_ISCHR(before));
        QVERIFY(::chmod(Local(dir->path()).constData(), 0777) == 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), P("null")));
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(3);
            TFileReplace r(P("null"));
            ::_exit(!r.Open() && r.Error() == EACCES ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(ModeOf(QStringLiteral("/dev/null")), before);
        QVERIFY(QFileInfo(P("null")).isSymLink());
    }

    // Links are followed to the file they name, which is replaced (or made,
    // for a dangling link); the link stays a link.
    void followsLinks_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file") << false;
        QTest::newRow("dangling link") << true;
    }
    void followsLinks()
    {
        QFETCH(bool, dangling);
        QVERIFY(QDir().mkdir(P("real")));
        if (!dangling)
            QVERIFY(WriteBytes(P("real/r.rep"), "old"));
        QVERIFY(QFile::link(P("real/r.rep"), P("r.rep")));
        QCOMPARE(Replace(P("r.rep"), "new"), 0);
        QVERIFY(QFileInfo(P("r.rep")).isSymLink());
        QCOMPARE(Bytes(P("real/r.rep")), QByteArray("new"));
        QCOMPARE(Entries(P("real")), QStringList{"r.rep"});
        QCOMPARE(Entries(dir->path()), (QStringList{"r.rep", "real"}));
    }

    // The replaced file keeps its mode bits (setgid and setuid included) and,
    // where the process may set it, its owner; a new file has the usual mode.
    void keepsOwnerAndMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("otherOwner");
        QTest::newRow("0640") << 0640 << false;
        QTest::newRow("setgid 02750") << 02750 << false;
        QTest::newRow("setuid and setgid 06755") << 06755 << false;
        QTest::newRow("read-only for others 0604, another owner") << 0604 << true;
        QTest::newRow("setgid 02664, another owner") << 02664 << true;
    }
    void keepsOwnerAndMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, otherOwner);
        if (otherOwner && ::geteuid() != 0)
            QSKIP("only root may give a file another owner");
        for (const bool anonymous : {true, false}) {
            TAnonymousOff off(!anonymous);
            const QString path = P(anonymous ? "a.rep" : "n.rep");
            QVERIFY(WriteBytes(path, "old"));
            const QByteArray local = Local(path);
            if (otherOwner)
                QVERIFY(::chown(local.constData(), 65534, 65534) == 0);
            QVERIFY(::chmod(local.constData(), mode_t(mode)) == 0);
            struct stat before {};
            QVERIFY(::stat(local.constData(), &before) == 0);
            QCOMPARE(Replace(path, "new"), 0);
            struct stat after {};
            QVERIFY(::stat(local.constData(), &after) == 0);
            QCOMPARE(Bytes(path), QByteArray("new"));
            QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
            QCOMPARE(after.st_uid, before.st_uid);
            QCOMPARE(after.st_gid, before.st_gid);
            QVERIFY(after.st_ino != before.st_ino);  // a new file, renamed over
        }
        // A new file: 0666 less the umask.
        const mode_t mask = ::umask(022);
        ::umask(mask);
        QCOMPARE(Replace(P("fresh.rep"), "x"), 0);
        QCOMPARE(ModeOf(P("fresh.rep")) & 07777, 0666 & ~mask);
    }

    // The temporary's name is never longer than the target's (short names
    // aside), differs from it, and keeps whole UTF-8 characters.
    void temporaryNameFits_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("one byte") << QByteArray("a");
        QTest::newRow("11 bytes") << QByteArray("report1.rep");
        QTest::newRow("12 bytes") << QByteArray("report12.rep");
        QTest::newRow("254 bytes") << QByteArray(250, 'n') + ".rep";
        QTest::newRow("255 bytes") << QByteArray(251, 'n') + ".rep";
        QTest::newRow("Cyrillic, 254 bytes") << QString(125, QChar(0x0436)).toUtf8() + ".rep";
    }
    void temporaryNameFits()
    {
        QFETCH(QByteArray, name);
        const QByteArray temp = TFileReplace::TemporaryName(name);
        QVERIFY(temp.size() <= std::max<qsizetype>(name.size(), 10));
        QVERIFY(temp != name);
        QVERIFY(QString::fromUtf8(temp).toUtf8() == temp);
        QCOMPARE(TFileReplace::TemporaryName(name), temp);  // the same each time
    }

    // A name at the file system's limit is saved again and again, with and
    // without anonymous temporaries; a temporary that a killed save left
    // under its name is gone after the next save.
    void nameAtTheLimitAndLeftovers_data()
    {
        QTest::addColumn<bool>("anonymous");
        QTest::addColumn<int>("length");
        QTest::newRow("anonymous, 254 bytes") << true << 254;
        QTest::newRow("named, 254 bytes") << false << 254;
        QTest::newRow("named, 255 bytes") << false << 255;
        QTest::newRow("named, short name") << false << 5;
        QTest::newRow("anonymous, short name") << true << 5;
    }
    void nameAtTheLimitAndLeftovers()
    {
        QFETCH(bool, anonymous);
        QFETCH(int, length);
        TAnonymousOff off(!anonymous);
        const QByteArray name = QByteArray(length - 4, 'r') + ".rep";
        const QString path = P(QString::fromLatin1(name));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Replace(path, "save " + QByteArray::number(i)), 0);
        QCOMPARE(Bytes(path), QByteArray("save 2"));
        const QString leftover = P(QString::fromLatin1(TFileReplace::TemporaryName(name)));
        QVERIFY(WriteBytes(leftover, "half a save"));
        QCOMPARE(Replace(path, "after"), 0);
        QCOMPARE(Bytes(path), QByteArray("after"));
        QCOMPARE(Entries(dir->path()), QStringList{QString::fromLatin1(name)});
    }

    // A picture is read only when it is a regular file of a picture's size.
    void pictureFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("3 GB sparse bitmap") << "huge.bmp"
                                            << "Bitmap image is not valid";
        QTest::newRow("3 GB sparse metafile") << "huge.emf"
                                              << "Metafile is not valid";
        QTest::newRow("named pipe as a bitmap") << "pipe.bmp"
                                                << "Cannot open file \"%1\". File access denied";
        QTest::newRow("folder as an icon") << "dir.ico"
                                           << "Cannot open file \"%1\". File access denied";
    }
    void pictureFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        const QString path = P(name);
        if (name.startsWith(u"huge")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("BM") == 2);
            QVERIFY(f.resize(qint64(3) << 30));  // sparse: no blocks behind it
        } else {
            QVERIFY(MakeNode(name.startsWith(u"pipe") ? "fifo" : "folder", path));
        }
        TPicture pic;
        pic.AssignBitmap(QImage(3, 3, QImage::Format_RGB32));
        QString message;
        try {
            pic.LoadFromFile(path);
        } catch (const Exception& e) {
            message = e.Message();
        }
        QCOMPARE(message, error.contains(u'%') ? error.arg(path) : error);
        QCOMPARE(pic.Width(), 3);  // the picture keeps what it held
    }
};

QTEST_GUILESS_MAIN(TestFileAccess)
#include "tst_fileaccess.moc"
