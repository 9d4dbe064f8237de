/*
 * Answers every dialog without a user: most calls record the request, then take the next queued
 * answer or a default when none is left. Building a fake makes it the current seam, and destroying
 * it resets the seam whichever fake was current.
 */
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
    if (answer.isEmpty())
        return false;
    request.FileName = answer;
    return true;
}

bool TFakeSeam::FontDialog(TFont& font)
{
    FontsOffered << TFont();
    // A copy taken before any answer is applied, so the record keeps the font as offered.
    FontsOffered.last().Assign(font);
    if (RunRealFontDialog)
        return TModalSeam::FontDialog(font);
    if (FontAnswers.isEmpty())
        return false;
    const QString name = FontAnswers.dequeue();
    if (!name.isEmpty())
        font.SetName(name);
    return true;
}

bool TFakeSeam::ColorDialog(TColor& color, QStringList& customColors)
{
    CustomColorsSeen << customColors;
    if (ColorAnswers.isEmpty())
        return false;
    const qint64 answer = ColorAnswers.dequeue();
    if (answer != kColorUnchanged)
        color = TColor(answer);
    return true;
}

int TFakeSeam::ShowModal(const QString& kind, QWidget& window, const std::function<int()>& runReal)
{
    ModalKinds << kind;
    // The handler wins over the real dialog, and that over the queue; the kind is recorded in each
    // case.
    if (ModalHandler)
        return ModalHandler(kind, window);
    if (RunRealModal)
        return runReal();
    return ModalAnswers.isEmpty() ? 1 : ModalAnswers.dequeue();
}
