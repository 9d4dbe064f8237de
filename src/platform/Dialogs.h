#pragma once
// Every modal interaction of the system passes through one seam. The default
// seam runs the real dialog; a test installs its own and answers without
// blocking. The common dialogs (file, font, colour) and popup menus run with
// the application's message hook held back, as they run loops of their own;
// message boxes and the system's own modal windows pass their input through
// the hook.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/Graphics.h"

class QFileDialog;
class QMenu;
class QPoint;
class QWidget;

enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64 };
using TMsgDlgButtons = unsigned;

enum class TFileDialogKind { Open, Save, OpenPicture };

struct TMessageBoxRequest {
    QString Caption;
    QString Text;
    TMsgDlgType Type = TMsgDlgType::mtInformation;
    TMsgDlgButtons Buttons = mbOK;
    int DefaultResult = mrOk;     // Enter
    int EscapeResult = mrCancel;  // Escape and the close box
};

struct TFileDialogRequest {
    TFileDialogKind Kind = TFileDialogKind::Open;
    QString Filter;    // "All files (*.*)|*.*" style
    QString FileName;  // in: proposed name; out: the chosen path
};

class TModalSeam {
public:
    virtual ~TModalSeam();

    // Message box; returns the result of the button chosen.
    virtual int MessageBox(const TMessageBoxRequest& request);
    // The standard error box with the error's message.
    virtual void ErrorBox(const QString& caption, const QString& message);
    // File dialogs; true when the user confirmed, with request.FileName set.
    virtual bool FileDialog(TFileDialogRequest& request);
    // Font dialog over a font; true when confirmed, with the font changed.
    virtual bool FontDialog(TFont& font);
    // Colour dialog: color in and out; customColors holds "ColorA=hex" lines.
    virtual bool ColorDialog(TColor& color, QStringList& customColors);
    // A modal window of the system's own ("AboutBox", "MemoEditor",
    // "PrintPreview"). runReal runs it and returns its modal result; a test
    // seam may change the window's controls and answer instead.
    virtual int ShowModal(const QString& kind, QWidget& window, const std::function<int()>& runReal);
    // A popup menu at a screen point. The real seam runs the menu, which
    // triggers the item chosen; a test seam may trigger an item itself or
    // none. The caller holds the message hook back meanwhile.
    virtual void PopupMenu(QMenu& menu, const QPoint& screenPoint);
};

// The seam in force (the real one unless a test installed another).
TModalSeam& ModalSeam();
// Installs a seam (nullptr restores the real one); the caller keeps ownership.
void SetModalSeam(TModalSeam* seam);

// The file dialog the real seam runs for a request, not yet shown: each
// filter entry reads as written ("All files (*.*)", which lists every file,
// also one without a dot); an open-picture dialog has its preview panel
// (TPicturePreview of platform/DialogForms.h).
std::unique_ptr<QFileDialog> MakeFileDialog(const TFileDialogRequest& request, QWidget* parent = nullptr);

// Short forms used by the system.
int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int defaultResult);
