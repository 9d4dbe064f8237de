// Inputs on which the fuzz targets once failed, fed again through the same
// roads (fuzz/FuzzRoads.h): each must hold, with no crash, sanitizer report
// or broken invariant. One row per file of tests/data/fuzz-regressions/<road>/.
#include <QtTest>

#include "FuzzRoads.h"
#include "platform/Application.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

namespace {
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}
}  // namespace

class TestFuzzRegress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void holds_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("path");
        for (const char* r : {"ini", "metafile", "report"}) {
            const QString road = QString::fromLatin1(r);
            const QDir dir(QStringLiteral(MALVO_TEST_DATA "/fuzz-regressions/") + road);
            for (const QString& n : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
                QTest::newRow(qPrintable(road + u'/' + n)) << road << dir.filePath(n);
        }
    }
    void holds()
    {
        QFETCH(QString, road);
        QFETCH(QString, path);
        const QByteArray bytes = Bytes(path);
        if (road == u"ini") {
            QCOMPARE(fuzzroad::Ini(bytes), QString());
        } else if (road == u"metafile") {
            QCOMPARE(fuzzroad::Metafile(bytes), QString());
        } else {
            TAppFixture app;
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            QCOMPARE(fuzzroad::Report(bytes, dir.filePath(QStringLiteral("in.rpt")),
                                      dir.filePath(QStringLiteral("out.rpt"))),
                     QString());
            // Bad bytes end in an exception, never in an error box of their own.
            QVERIFY(app.Seam.Errors.isEmpty());
        }
    }
};

MALVO_TEST_MAIN(TestFuzzRegress)

#include "tst_fuzzregress.moc"
