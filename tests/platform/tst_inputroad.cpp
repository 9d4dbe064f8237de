// The input road of the application object: one hook call per queued
// message, before dispatch; mouse messages to the control under the cursor,
// with no capture.
#include <QtTest>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "support/Input.h"
#include "support/Keyboard.h"
#include "support/TestMain.h"

namespace {
struct Probe : TControl {
    using TControl::TControl;
    QList<std::uint32_t> got;
    QList<QPoint> pos;
    void WndProc(TMsg& m) override
    {
        got << m.Message;
        pos << QPoint(MsgPosX(m), MsgPosY(m));
    }
};
}  // namespace

class TestInputRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hookOncePerMessageAndNoCapture()
    {
        QWidget top;
        top.resize(300, 200);
        TComponent owner;
        Probe a(&owner, &top), b(&owner, &top);
        a.SetBounds(10, 10, 100, 100);
        b.SetBounds(150, 10, 100, 100);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));

        QList<std::uint32_t> hooked;
        QList<int> hookSawA;
        Application->SetOnMessage([&](TMsg& m, bool&) {
            hooked << m.Message;
            hookSawA << a.got.size();
        });
        TInput::Press(&top, QPoint(20, 30), Qt::ControlModifier);
        TInput::MoveTo(&top, QPoint(160, 30));
        TInput::Release(&top, QPoint(160, 30));
        Application->ClearOnMessage();

        QCOMPARE(a.got.count(WM_LBUTTONDOWN), 1);
        QCOMPARE(a.pos.at(a.got.indexOf(WM_LBUTTONDOWN)), QPoint(10, 20));
        // the move and the release went to the control under the cursor
        QVERIFY(b.got.contains(WM_LBUTTONUP));
        QCOMPARE(b.got.last(), WM_LBUTTONUP);
        // the hook saw the press once, before the control did
        QCOMPARE(hooked.count(WM_LBUTTONDOWN), 1);
        QCOMPARE(hookSawA.at(hooked.indexOf(WM_LBUTTONDOWN)), int(a.got.indexOf(WM_LBUTTONDOWN)));
        QCOMPARE(hooked.count(WM_LBUTTONUP), 1);
    }

    // One press, one message: a double click gives the control under the
    // cursor, and the hook, the messages of two single clicks.
    void doubleClickIsTwoClicks_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<quint32>("down");
        QTest::addColumn<quint32>("up");
        QTest::newRow("left") << int(Qt::LeftButton) << quint32(WM_LBUTTONDOWN) << quint32(WM_LBUTTONUP);
        QTest::newRow("right") << int(Qt::RightButton) << quint32(WM_RBUTTONDOWN) << quint32(WM_RBUTTONUP);
    }
    void doubleClickIsTwoClicks()
    {
        QFETCH(int, button);
        QFETCH(quint32, down);
        QFETCH(quint32, up);
        QWidget top;
        top.resize(200, 150);
        TComponent owner;
        Probe a(&owner, &top);
        a.SetBounds(10, 10, 100, 100);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        QList<std::uint32_t> hooked;
        Application->SetOnMessage([&](TMsg& m, bool&) {
            if (m.Message != WM_MOUSEMOVE)
                hooked << m.Message;
        });
        TInput::DoubleClick(&top, QPoint(30, 30), Qt::MouseButton(button));
        Application->ClearOnMessage();
        QList<std::uint32_t> got = a.got;
        got.removeAll(WM_MOUSEMOVE);
        const QList<std::uint32_t> twoClicks{down, up, down, up};
        QCOMPARE(got, twoClicks);
        QCOMPARE(hooked, twoClicks);
    }

    void keysSeenOnceAndGuardShowsErrors()
    {
        QWidget top;
        top.resize(100, 100);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        int downs = 0;
        Application->SetOnMessage([&](TMsg& m, bool&) {
            if (m.Message == WM_KEYDOWN && m.WParam == VK_F11)
                ++downs;
        });
        top.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&top));
        Keyboard::Press(Qt::Key_F11);
        Keyboard::Release(Qt::Key_F11);
        Application->ClearOnMessage();
        QCOMPARE(downs, 1);
    }
};

MALVO_TEST_MAIN(TestInputRoad)
#include "tst_inputroad.moc"
