#pragma once
// A dialog seam for tests: answers queued per kind, a record of what was
// asked, error boxes recorded. Nothing blocks.
#include <QHash>
#include <QList>
#include <QQueue>
#include <QString>

#include "platform/Dialogs.h"

class TFakeSeam : public TModalSeam {
public:
    TFakeSeam();   // installs itself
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

    int MessageBox(const TMessageBoxRequest& request) override;
    void ErrorBox(const QString& caption, const QString& message) override;
    bool FileDialog(TFileDialogRequest& request) override;
    bool FontDialog(TFont& font) override;
    bool ColorDialog(TColor& color, QStringList& customColors) override;
    int ShowModal(const QString& kind, QWidget& window, const std::function<int()>& runReal) override;
};
