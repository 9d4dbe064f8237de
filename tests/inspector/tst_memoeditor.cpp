// The text dialog run for real: OK hands the edited text back, Cancel and
// Escape leave it as it was.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "inspector/MemoEditorU.h"
#include "platform/Application.h"
#include "support/FakeSeam.h"
#include "support/Input.h"
#include "support/Keyboard.h"
#include "support/TestMain.h"

namespace {

// Runs the step once the dialog is up.
void WhenShown(std::function<void(TMemoEditor&)> step)
{
    // EditText blocks while the dialog runs, so the step has to be queued before that call. The
    // zero timer then fires inside the dialog's own event loop.
    QTimer::singleShot(0, [step] {
        auto* dlg = qobject_cast<TMemoEditor*>(QApplication::activeModalWidget());
        if (!dlg) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TMemoEditor*>(w); d && d->isVisible())
                    dlg = d;
        }
        if (!dlg) {
            qWarning("no memo editor shown");
            return;
        }
        // Typed keys go to the active window, so the step waits until the dialog is both exposed
        // and active.
        if (!QTest::qWaitForWindowExposed(dlg))
            qWarning("memo editor not exposed");
        dlg->activateWindow();
        if (!QTest::qWaitForWindowActive(dlg))
            qWarning("memo editor not active");
        step(*dlg);
    });
}

}  // namespace

// Each test arms WhenShown first and then calls EditText, which returns only after the armed step
// has closed the dialog. The result code and the text passed by reference are checked afterwards.
class TestMemoEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void okReturnsEditedText()
    {
        TFakeSeam seam;
        seam.RunRealModal = true;
        QString text = QStringLiteral("one\r\ntwo\r\n");
        WhenShown([](TMemoEditor& d) {
            QCOMPARE(d.Caption(), QString("Memo Editor"));
            // The edit control counts CR LF as one break and gives it back as a plain line feed.
            // The final break leaves an empty third line, which is where the "x" lands.
            QCOMPARE(d.MemoStrings->toPlainText(), QString("one\ntwo\n"));
            d.MemoStrings->moveCursor(QTextCursor::End);
            Keyboard::Type("x");
            TInput::Click(d.btnOk);
        });
        QCOMPARE(int(TMemoEditor::EditText(text)), int(mrOk));
        // The text comes back with the control's line feeds, so the CR LF pairs passed in are not
        // restored.
        QCOMPARE(text, QString("one\ntwo\nx"));
        QCOMPARE(seam.ModalKinds, QStringList{"MemoEditor"});
    }

    void cancelKeepsText_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelKeepsText()
    {
        QFETCH(bool, escape);
        TFakeSeam seam;
        seam.RunRealModal = true;
        QString text = QStringLiteral("keep");
        WhenShown([escape](TMemoEditor& d) {
            // Without a typed change, a Cancel that handed the text back would look the same as
            // one that dropped it.
            Keyboard::Type("z");
            if (escape)
                Keyboard::Click(Qt::Key_Escape);
            else
                TInput::Click(d.btnCancel);
        });
        QCOMPARE(int(TMemoEditor::EditText(text)), int(mrCancel));
        QCOMPARE(text, QString("keep"));
    }
};

MALVO_TEST_MAIN(TestMemoEditor)

#include "tst_memoeditor.moc"
