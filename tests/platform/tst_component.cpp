// An owner frees what it owns: each owned component once, widgets whose
// parent widget is owned too among them, whatever their stacking order.
#include <QtTest>

#include "platform/Controls.h"
#include "support/TestMain.h"

namespace {
QStringList& Freed()
{
    static QStringList freed;
    return freed;
}

struct TLoggedControl : TControl {
    TLoggedControl(TComponent* owner, QWidget* parent, const QString& name) : TControl(owner, parent), Name(name) {}
    ~TLoggedControl() override { Freed() << Name; }
    QString Name;
};

struct TLoggedComponent : TComponent {
    TLoggedComponent(TComponent* owner, const QString& name) : TComponent(owner), Name(name) {}
    ~TLoggedComponent() override { Freed() << Name; }
    QString Name;
};
}  // namespace

class TestComponent : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ownerFreesEachOnce_data()
    {
        QTest::addColumn<QString>("restack");
        QTest::addColumn<QStringList>("order");  // empty: any order
        // The widgets with no owned child go first, in the order they were
        // made; then the rest, last first, each widget with its parent.
        QTest::newRow("as made") << QString() << QStringList{"a", "b", "r", "n2", "s", "p", "q", "c", "n1"};
        QTest::newRow("one raised") << QStringLiteral("a+") << QStringList();
        QTest::newRow("one lowered") << QStringLiteral("c-") << QStringList();
        QTest::newRow("reversed") << QStringLiteral("a+ b+ q+ c+") << QStringList();
        QTest::newRow("reversed the other way") << QStringLiteral("c- q- b- a-") << QStringList();
    }
    void ownerFreesEachOnce()
    {
        QFETCH(QString, restack);
        QFETCH(QStringList, order);
        Freed().clear();
        const int widgetsBefore = int(QApplication::allWidgets().size());
        {
            TControl form(nullptr);
            QHash<QString, QWidget*> w;
            new TLoggedComponent(&form, QStringLiteral("n1"));
            auto* p = new TLoggedControl(&form, &form, QStringLiteral("p"));
            w["a"] = new TLoggedControl(&form, p, QStringLiteral("a"));
            w["b"] = new TLoggedControl(&form, p, QStringLiteral("b"));
            auto* q = new TLoggedControl(&form, p, QStringLiteral("q"));
            w["q"] = q;
            new TLoggedControl(&form, q, QStringLiteral("r"));
            w["c"] = new TLoggedControl(&form, p, QStringLiteral("c"));
            // an owned control on a widget of no owner, on c
            new TLoggedControl(&form, new QWidget(w["c"]), QStringLiteral("s"));
            new TLoggedComponent(&form, QStringLiteral("n2"));
            for (const QString& step : restack.split(u' ', Qt::SkipEmptyParts))
                step.endsWith(u'+') ? w[step.chopped(1)]->raise() : w[step.chopped(1)]->lower();
        }
        QStringList freed = Freed();
        if (!order.isEmpty())
            QCOMPARE(freed, order);
        freed.sort();
        QCOMPARE(freed, (QStringList{"a", "b", "c", "n1", "n2", "p", "q", "r", "s"}));
        QCOMPARE(int(QApplication::allWidgets().size()), widgetsBefore);
    }
};

MALVO_TEST_MAIN(TestComponent)
#include "tst_component.moc"
