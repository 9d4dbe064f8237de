#include "platform/Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/Application.h"
#include "platform/DialogForms.h"

namespace {
TModalSeam gRealSeam;
TModalSeam* gSeam = nullptr;

QString QtFilter(const QString& filter)
{
    // "Text|*.txt|All files (*.*)|*.*" -> "Text (*.txt);;All files (*.*) (*)"
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // "*.*" is every file, also one without a dot.
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        out << parts.at(i) + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return out.join(QStringLiteral(";;"));
}

QString DefaultCaption(TMsgDlgType t)
{
    switch (t) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Warning");
    case TMsgDlgType::mtError: return QStringLiteral("Error");
    case TMsgDlgType::mtInformation: return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("Confirm");
    case TMsgDlgType::mtCustom: break;
    }
    return Application ? Application->Title() : QString();
}

// A modal window the seam runs stands above every window of the application
// while it runs, the stay-on-top object inspector included: it takes the
// stay-on-top hint itself before it is shown (on a desktop the newest window
// of that layer is the topmost), and gives it up once its loop has ended.
// The inspector keeps its own hint throughout and is on top again when the
// window has gone; the keyboard goes back to the window that had it.
// (Popup menus need nothing: they stand above every window anyway.)
class TModalAbove {
public:
    explicit TModalAbove(QWidget& window)
        : FWindow(&window), FBefore(QApplication::activeWindow()),
          // a window already shown would be hidden by a change of its flags
          FGiven(!window.isVisible() && !(window.windowFlags() & Qt::WindowStaysOnTopHint))
    {
        if (FGiven)
            window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    ~TModalAbove()
    {
        if (FGiven && FWindow && !FWindow->isVisible())
            FWindow->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        if (FBefore && FBefore != FWindow && FBefore->isVisible() && QApplication::activeWindow() != FBefore)
            FBefore->activateWindow();
    }
    TModalAbove(const TModalAbove&) = delete;
    TModalAbove& operator=(const TModalAbove&) = delete;

private:
    QPointer<QWidget> FWindow;
    QPointer<QWidget> FBefore;
    bool FGiven;
};

// Runs a dialog's own modal loop above every other window.
int ExecAbove(QDialog& dlg)
{
    TModalAbove above(dlg);
    return dlg.exec();
}
}  // namespace

TModalSeam::~TModalSeam() = default;

int TModalSeam::MessageBox(const TMessageBoxRequest& r)
{
    QMessageBox box;
    box.setWindowTitle(r.Caption.isEmpty() ? DefaultCaption(r.Type) : r.Caption);
    box.setText(r.Text);
    switch (r.Type) {
    case TMsgDlgType::mtWarning: box.setIcon(QMessageBox::Warning); break;
    case TMsgDlgType::mtError: box.setIcon(QMessageBox::Critical); break;
    case TMsgDlgType::mtInformation: box.setIcon(QMessageBox::Information); break;
    case TMsgDlgType::mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case TMsgDlgType::mtCustom: break;
    }
    struct B {
        unsigned bit;
        const char* text;
        int result;
        QMessageBox::ButtonRole role;
    };
    const B all[] = {
        {mbYes, "&Yes", mrYes, QMessageBox::YesRole},
        {mbNo, "&No", mrNo, QMessageBox::NoRole},
        {mbOK, "OK", mrOk, QMessageBox::AcceptRole},
        {mbCancel, "Cancel", mrCancel, QMessageBox::RejectRole},
        {mbAbort, "&Abort", mrAbort, QMessageBox::RejectRole},
        {mbRetry, "&Retry", mrRetry, QMessageBox::AcceptRole},
        {mbIgnore, "&Ignore", mrIgnore, QMessageBox::AcceptRole},
    };
    QList<QPair<QPushButton*, int>> buttons;
    for (const B& b : all) {
        if (!(r.Buttons & b.bit))
            continue;
        QPushButton* p = box.addButton(QString::fromLatin1(b.text), b.role);
        buttons.append({p, b.result});
        if (b.result == r.DefaultResult)
            box.setDefaultButton(p);
        if (b.result == r.EscapeResult)
            box.setEscapeButton(p);
    }
    ExecAbove(box);
    for (const auto& [button, result] : buttons)
        if (box.clickedButton() == button)
            return result;
    return r.EscapeResult;
}

void TModalSeam::ErrorBox(const QString& caption, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok);
    ExecAbove(box);
}

std::unique_ptr<QFileDialog> MakeFileDialog(const TFileDialogRequest& r, QWidget* parent)
{
    auto dlg = std::make_unique<QFileDialog>(parent);
    dlg->setOption(QFileDialog::DontUseNativeDialog, true);
    // Each entry reads as the filter names it ("All files (*.*)"); the
    // patterns behind it are the ones Qt understands.
    dlg->setOption(QFileDialog::HideNameFilterDetails, true);
    dlg->setFileMode(QFileDialog::AnyFile);
    if (r.Kind == TFileDialogKind::Save) {
        dlg->setAcceptMode(QFileDialog::AcceptSave);
        dlg->setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dlg->setAcceptMode(QFileDialog::AcceptOpen);
    }
    if (!r.Filter.isEmpty())
        dlg->setNameFilter(QtFilter(r.Filter));
    if (!r.FileName.isEmpty())
        dlg->selectFile(r.FileName);
    if (r.Kind == TFileDialogKind::OpenPicture) {
        auto* preview = new TPicturePreview(dlg.get());
        if (auto* grid = qobject_cast<QGridLayout*>(dlg->layout()))
            grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
        QObject::connect(dlg.get(), &QFileDialog::currentChanged, preview,
                         [preview](const QString& path) { Guarded([&] { preview->ShowFile(path); }); });
        // room for the panel beside the file list
        dlg->resize(dlg->sizeHint().width() + preview->sizeHint().width(), dlg->sizeHint().height());
    }
    return dlg;
}

bool TModalSeam::FileDialog(TFileDialogRequest& r)
{
    THookPause pause;
    const std::unique_ptr<QFileDialog> dlg = MakeFileDialog(r, QApplication::activeWindow());
    if (ExecAbove(*dlg) != QDialog::Accepted || dlg->selectedFiles().isEmpty())
        return false;
    r.FileName = dlg->selectedFiles().constFirst();
    return true;
}

bool TModalSeam::FontDialog(TFont& font)
{
    THookPause pause;
    TFontDialogForm dlg(font, QApplication::activeWindow());
    if (ExecAbove(dlg) != QDialog::Accepted)
        return false;
    font.Assign(dlg.Font());
    return true;
}

bool TModalSeam::ColorDialog(TColor& color, QStringList& customColors)
{
    THookPause pause;
    // Custom colours: "ColorA" to "ColorP" = hexadecimal colour values.
    for (int i = 0; i < 16; ++i) {
        const QString key = QStringLiteral("Color") + QChar(u'A' + i) + u'=';
        for (const QString& line : customColors)
            if (line.startsWith(key, Qt::CaseInsensitive)) {
                bool ok = false;
                const uint v = line.mid(key.size()).toUInt(&ok, 16);
                if (ok)
                    QColorDialog::setCustomColor(i, ToQColor(TColor(v & 0xFFFFFF)));
            }
    }
    QColorDialog dlg(ToQColor(color));
    dlg.setOption(QColorDialog::DontUseNativeDialog, true);
    if (ExecAbove(dlg) != QDialog::Accepted || !dlg.selectedColor().isValid())
        return false;
    const QColor c = dlg.selectedColor();
    color = FromQColor(c);
    customColors.clear();
    for (int i = 0; i < 16; ++i)
        customColors
            << QStringLiteral("Color") + QChar(u'A' + i) + u'='
                   + QStringLiteral("%1").arg(FromQColor(QColorDialog::customColor(i)), 6, 16, QChar(u'0')).toUpper();
    return true;
}

int TModalSeam::ShowModal(const QString&, QWidget& window, const std::function<int()>& runReal)
{
    TModalAbove above(window);
    return runReal();
}

void TModalSeam::PopupMenu(QMenu& menu, const QPoint& screenPoint) { menu.exec(screenPoint); }

TModalSeam& ModalSeam() { return gSeam ? *gSeam : gRealSeam; }

void SetModalSeam(TModalSeam* seam) { gSeam = seam; }

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int defaultResult)
{
    TMessageBoxRequest r;
    r.Text = text;
    r.Type = type;
    r.Buttons = buttons;
    r.DefaultResult = defaultResult;
    r.EscapeResult = (buttons & mbCancel) ? mrCancel : (buttons & mbNo) ? mrNo : mrOk;
    return ModalSeam().MessageBox(r);
}
