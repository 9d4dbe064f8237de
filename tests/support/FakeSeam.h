#pragma once
// A dialog seam for tests: answers queued per kind, a record of what was
// asked, error boxes recorded. Nothing blocks.
#include <QApplication>
#include <QHash>
#include <QList>
#include <QQueue>
#include <QString>
#include <QTimer>
#include <functional>

#include "platform/Dialogs.h"

class TFakeSeam : public TModalSeam {
public:
    TFakeSeam();            // installs itself
    ~TFakeSeam() override;  // puts the real seam back

    // Message boxes: queued results (mrYes, mrNo, mrCancel, ...); an empty
    // queue answers with the box's Escape result.
    QQueue<int> MessageAnswers;
    QList<TMessageBoxRequest> Messages;
    // File dialogs: queued chosen names; an empty string or an empty queue cancels.
    QQueue<QString> FileAnswers;
    QList<TFileDialogRequest> FileRequests;
    // Errors shown.
    QList<QString> Errors;
    // Modal windows: kinds asked, queued results (mrOk when empty).
    QStringList ModalKinds;
    QQueue<int> ModalAnswers;
    bool RunRealModal = false;
    // Answers a modal window in place of the queue when set (it may change
    // the window's controls first).
    std::function<int(const QString& kind, QWidget& window)> ModalHandler;
    // Font dialogs: queued face names to choose; an empty name confirms the
    // font unchanged; an empty queue cancels. The fonts offered are kept.
    QQueue<QString> FontAnswers;
    QList<TFont> FontsOffered;
    // Runs the real font dialog in place of the queue (a test answers it
    // from a timer).
    bool RunRealFontDialog = false;
    // Colour dialogs: queued colours to choose (kColorUnchanged confirms the
    // dialog's colour as it opened); an empty queue cancels. The custom
    // colour lists seen are kept.
    static constexpr qint64 kColorUnchanged = -1;
    QQueue<qint64> ColorAnswers;
    QList<QStringList> CustomColorsSeen;

    int MessageBox(const TMessageBoxRequest& request) override;
    void ErrorBox(const QString& caption, const QString& message) override;
    bool FileDialog(TFileDialogRequest& request) override;
    bool FontDialog(TFont& font) override;
    bool ColorDialog(TColor& color, QStringList& customColors) override;
    int ShowModal(const QString& kind, QWidget& window, const std::function<int()>& runReal) override;
};

// Runs f on the modal dialog of type T once a real one is up (for the real
// dialogs behind the seam, answered without blocking).
template <class T, class F>
void WhenModal(F f)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        if (auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            f(dlg);
        }
    });
    timer->start();
}
