#include "support/FakeSeam.h"

TFakeSeam::TFakeSeam() { SetModalSeam(this); }
TFakeSeam::~TFakeSeam() { SetModalSeam(nullptr); }

int TFakeSeam::MessageBox(const TMessageBoxRequest& request)
{
    Messages << request;
    return MessageAnswers.isEmpty() ? request.EscapeResult : MessageAnswers.dequeue();
}

void TFakeSeam::ErrorBox(const QString&, const QString& message) { Errors << message; }

bool TFakeSeam::FileDialog(TFileDialogRequest& request)
{
    FileRequests << request;
    const QString answer = FileAnswers.isEmpty() ? QString() : FileAnswers.dequeue();
    if (answer.isEmpty()) return false;
    request.FileName = answer;
    return true;
}

bool TFakeSeam::FontDialog(TFont&) { return false; }
bool TFakeSeam::ColorDialog(TColor&, QStringList&) { return false; }

int TFakeSeam::ShowModal(const QString& kind, QWidget&, const std::function<int()>& runReal)
{
    ModalKinds << kind;
    if (RunRealModal) return runReal();
    return ModalAnswers.isEmpty() ? 1 : ModalAnswers.dequeue();
}
