// The element and band classes' mouse events, driven through the real input
// road: events are sent to the top-level window, never to the element.
#include <QtTest>

#include "designer/DsgClasses.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"
#include "support/Input.h"
#include "support/TestMain.h"

namespace {
// Error boxes raised while this seam is set end up as texts in errors, so a test can compare them.
// The first argument of ErrorBox is dropped.
struct ErrorSeam : TModalSeam {
    QStringList errors;
    void ErrorBox(const QString&, const QString& message) override { errors << message; }
};

// One callback as it arrived, with pos holding the x and y the handler was given. For a "move" the
// button says nothing: OnMove has no such argument, and Hook fills in mbLeft.
struct Fired {
    QString event;  // "click", "move", "up"
    TComponent* sender;
    TMouseButton button;
    TShiftState shift;
    QPoint pos;
};

// A page with one band and two labels on it, all events recorded.
struct Surface {
    QWidget top;
    TQuickRep* rep;
    TDsgBand* band;
    TDsgLabel* a;
    TDsgLabel* b;
    QList<Fired> fired;

    // Label a covers x 10 to 69 and b x 200 to 259, both y 10 to 29, so the band is bare between
    // and below them. The handlers set by Hook capture this, so a Surface has to stay where it was
    // built; its QWidget member already rules out copying.
    Surface()
    {
        top.resize(820, 400);
        rep = new TQuickRep(nullptr, &top);
        band = new TDsgBand(nullptr, rep);
        band->SetHeight(100);
        a = new TDsgLabel(nullptr, band);
        a->SetBounds(10, 10, 60, 20);
        b = new TDsgLabel(nullptr, band);
        b->SetBounds(200, 10, 60, 20);
        Hook(a);
        Hook(b);
        Hook(band);
    }
    // A template, so that one body serves the labels and the band. An element that is not passed
    // through here keeps its callbacks unset, which elementWithoutEventsIgnoresInput relies on.
    template <class T>
    void Hook(T* c)
    {
        c->OnMouseClick = [this](TComponent* s, TMouseButton bt, TShiftState sh, int x, int y) {
            fired.append({QStringLiteral("click"), s, bt, sh, QPoint(x, y)});
        };
        c->OnMove = [this](TComponent* s, TShiftState sh, int x, int y) {
            fired.append({QStringLiteral("move"), s, TMouseButton::mbLeft, sh, QPoint(x, y)});
        };
        c->OnLeftUp = [this](TComponent* s, TMouseButton bt, TShiftState sh, int x, int y) {
            fired.append({QStringLiteral("up"), s, bt, sh, QPoint(x, y)});
        };
    }
    // Call it before sending input. False means the window was not exposed or not activated in
    // time; the wait for activation is skipped if the first one fails.
    bool Show()
    {
        top.show();
        return QTest::qWaitForWindowExposed(&top) && QTest::qWaitForWindowActive(&top);
    }
    // The presses and releases, moves left out.
    QList<Fired> Buttons() const
    {
        QList<Fired> out;
        for (const Fired& f : fired)
            if (f.event != u"move")
                out.append(f);
        return out;
    }
    // Keeps the order of arrival, so last() on the result is the latest event of that kind.
    QList<Fired> Of(const QString& ev) const
    {
        QList<Fired> out;
        for (const Fired& f : fired)
            if (f.event == ev)
                out.append(f);
        return out;
    }
};
}  // namespace

// addColumn and QFETCH carry the values through Qt's meta-type system. The macro specialises a Qt
// template, so it stands outside the anonymous namespace and ahead of the first use.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestDsgClasses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The pressed button counts in the state of the press but no longer in that of its release:
    // with Ctrl the press gives ssCtrl | ssLeft and the release ssCtrl alone.
    void pressAndReleaseShiftStates_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<unsigned>("down");
        QTest::addColumn<unsigned>("up");
        // QTest checks the type of a streamed value against its column, hence the unsigned() casts
        // and 0u; a plain 0 would be an int.
        QTest::newRow("plain") << Qt::KeyboardModifiers() << unsigned(ssLeft) << 0u;
        QTest::newRow("ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << unsigned(ssCtrl | ssLeft)
                              << unsigned(ssCtrl);
        QTest::newRow("shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << unsigned(ssShift | ssLeft)
                               << unsigned(ssShift);
        // Alt is not in a mouse message's key flags
        QTest::newRow("alt") << Qt::KeyboardModifiers(Qt::AltModifier) << unsigned(ssLeft) << 0u;
    }
    void pressAndReleaseShiftStates()
    {
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(unsigned, down);
        QFETCH(unsigned, up);
        Surface s;
        QVERIFY(s.Show());
        TInput::Press(s.a, QPoint(5, 7), mods);
        TInput::Release(s.a, QPoint(5, 7), mods);
        const auto clicks = s.Of("click");
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks[0].sender, static_cast<TComponent*>(s.a));
        QVERIFY(clicks[0].button == TMouseButton::mbLeft);
        QCOMPARE(clicks[0].shift, down);
        QCOMPARE(clicks[0].pos, QPoint(5, 7));
        const auto ups = s.Of("up");
        QCOMPARE(ups.size(), 1);
        QCOMPARE(ups[0].sender, static_cast<TComponent*>(s.a));
        QCOMPARE(ups[0].shift, up);
        QCOMPARE(ups[0].pos, QPoint(5, 7));
    }

    void rightPressClicksRightReleaseFiresNothing()
    {
        Surface s;
        QVERIFY(s.Show());
        TInput::Press(s.b, QPoint(3, 4), {}, Qt::RightButton);
        TInput::Release(s.b, QPoint(3, 4), {}, Qt::RightButton);
        // Buttons() rather than Of("click"): an "up" from the right release would make the count
        // 2.
        const auto got = s.Buttons();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].event, QStringLiteral("click"));
        QCOMPARE(got[0].sender, static_cast<TComponent*>(s.b));
        QVERIFY(got[0].button == TMouseButton::mbRight);
        QCOMPARE(got[0].shift, unsigned(ssRight));
    }

    void pressOnBandWhereNoElementLies()
    {
        Surface s;
        QVERIFY(s.Show());
        // x 120 lies between the labels and y 50 below them, so the band itself is hit.
        TInput::Click(s.band, QPoint(120, 50));
        const auto got = s.Buttons();
        QCOMPARE(got.size(), 2);
        QCOMPARE(got[0].sender, static_cast<TComponent*>(s.band));
        QCOMPARE(got[0].pos, QPoint(120, 50));
        QCOMPARE(got[1].event, QStringLiteral("up"));
        QCOMPARE(got[1].sender, static_cast<TComponent*>(s.band));
    }

    void elementWithoutEventsIgnoresInput()
    {
        Surface s;
        // Lies on the hooked band but is not hooked itself. An event passed on to the parent would
        // therefore show up in fired.
        auto* bare = new TDsgShape(nullptr, s.band);
        bare->SetBounds(300, 10, 30, 30);
        QVERIFY(s.Show());
        TInput::Press(bare, QPoint(10, 10));
        TInput::MoveTo(bare, QPoint(15, 15));
        TInput::Release(bare, QPoint(15, 15));
        TInput::Click(bare, QPoint(10, 10), {}, Qt::RightButton);
        // nothing, and the band beneath hears nothing either
        QCOMPARE(s.fired.size(), 0);
    }

    // Qt normally keeps the mouse with the pressed widget until the release. Here the opposite is
    // expected: with the button held, move and release go to b, and a gets no "up".
    void pressOnOneReleaseOverAnother()
    {
        Surface s;
        QVERIFY(s.Show());
        TInput::Press(s.a, QPoint(5, 5));
        TInput::MoveTo(s.b, QPoint(8, 9));
        TInput::Release(s.b, QPoint(8, 9));
        const auto ups = s.Of("up");
        QCOMPARE(ups.size(), 1);
        QCOMPARE(ups[0].sender, static_cast<TComponent*>(s.b));
        QCOMPARE(ups[0].pos, QPoint(8, 9));
        // the move went to the control under the cursor, in its coordinates
        const auto moves = s.Of("move");
        // More than one move may have been recorded on the way, so the checks look at the last.
        QVERIFY(!moves.isEmpty());
        QCOMPARE(moves.last().sender, static_cast<TComponent*>(s.b));
        QCOMPARE(moves.last().pos, QPoint(8, 9));
        QCOMPARE(moves.last().shift, unsigned(ssLeft));
    }

    void handlerErrorIsShownAndInputGoesOn()
    {
        Surface s;
        // Replaces the recording handler from Hook, so this press leaves no "click" in fired.
        s.a->OnMouseClick = [](TComponent*, TMouseButton, TShiftState, int, int) {
            throw Exception(QStringLiteral("boom"));
        };
        QVERIFY(s.Show());
        ErrorSeam seam;
        SetModalSeam(&seam);
        TInput::Click(s.a, QPoint(5, 5));
        // Reset before the first check: a failing QCOMPARE returns from the function at once,
        // which would leave the application with a pointer to the destroyed local seam.
        SetModalSeam(nullptr);
        QCOMPARE(seam.errors, QStringList{QStringLiteral("boom")});
        // the release still arrived
        QCOMPARE(s.Of("up").size(), 1);
    }
};

MALVO_TEST_MAIN(TestDsgClasses)

#include "tst_dsgclasses.moc"
