/*
 * Builds the frame window and connects it to the design windows inside it. The constructor creates
 * the images, actions, menus, tool buttons, MDI area and dialogs, and ties the actions and buttons
 * to the handlers further down. A handler that works on a report first asks ActiveChild() for the
 * design window and passes the job on to it. Calls also come the other way: design windows reach
 * the frame through DesignFrame() to switch the save actions and run the save dialog. A design
 * window's caption doubles as its file name, so saving and opening both depend on it.
 */
#include "app/Main.h"

#include <QFile>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusTipEvent>
#include <QVBoxLayout>

#include "app/About.h"
#include "app/Artwork.h"
#include "designer/Childwin.h"
#include "designer/FrameImages.h"
#include "inspector/ObjInspectorU.h"
#include "platform/Application.h"
#include "reportpack/QRPreview.h"
#include "reportpack/QuickRep.h"

// Set by the first frame constructed, while its constructor is still running, and reset to null by
// that same frame's destructor.
TMainForm* MainForm = nullptr;

namespace {

// Gives an action its category, caption, shortcut (scCtrl + 'N' and the
// like, 0 for none), image (imgNone for none) and hint.
void Describe(TAction* a, const QString& category, const QString& caption, int shortCut, int image, const QString& hint)
{
    a->SetCategory(category);
    a->SetCaption(caption);
    // A 0 or imgNone skips the setter, so the action keeps whatever its constructor gave it.
    if (shortCut)
        a->SetShortCut(shortCut);
    if (image != imgNone)
        a->SetImageIndex(image);
    a->SetHint(hint);
}

// The status bar shows the long hint of the item under the mouse.
class THintFilter : public QObject {
public:
    explicit THintFilter(TStatusBar* bar, QObject* parent) : QObject(parent), FBar(bar) {}
    // Returning true ends the handling of a status tip here, even when the bar is already gone;
    // every other event passes through untouched.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::StatusTip) {
            // The frame's widgets go one by one when it is destroyed: a tool
            // button that leaves last may clear a hint after the bar is gone.
            if (FBar)
                FBar->showMessage(static_cast<QStatusTipEvent*>(e)->tip());
            return true;
        }
        return false;
    }
private:
    // A QPointer turns null by itself when the bar is destroyed, which is what the test in
    // eventFilter relies on. A plain pointer would dangle there.
    QPointer<TStatusBar> FBar;
};

}  // namespace

// The order matters: the image list comes before the action list and tool bar that use it, the
// actions come before the menus and buttons that show them, and the frame announces itself as
// MainForm and DesignFrame() only at the end, once every member is set.
TMainForm::TMainForm(TComponent* owner) : TForm(owner)
{
    SetName(QStringLiteral("MainForm"));
    setObjectName(QStringLiteral("MainForm"));
    SetCaption(QStringLiteral("Malvo Editor"));
    TFont font;
    font.SetName(QStringLiteral("Default"));
    font.SetHeight(-11);
    font.SetColor(clBlack);
    SetFormFont(font);
    setWindowIcon(QIcon(QPixmap::fromImage(ApplicationIcon())));
    // Tooltips on, whichever window of the application is active (the
    // inspector is, after every property edit).
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Only the first frame becomes the application's main form; a later one leaves the existing
    // choice alone.
    if (Application && !Application->MainForm())
        Application->SetMainForm(this);

    ImgList = new TImageList(this, 16, 16);
    ImgList->SetName(QStringLiteral("ImgList"));
    // Images are added in the order CommandImages() returns them, so an img constant works as the
    // index into this list. Reordering one side alone would put wrong pictures on the actions.
    for (const QImage& img : CommandImages())
        ImgList->Add(img);

    // Action list, in its order: one block per action.
    actList = new TActionList(this, this);
    actList->SetName(QStringLiteral("actList"));
    actList->SetImages(ImgList);
    const QString File = QStringLiteral("File"), Edit = QStringLiteral("Edit"), Win = QStringLiteral("Window");

    FileNew = new TAction(actList, QStringLiteral("FileNew"));
    Describe(FileNew, File, QStringLiteral("&New"), scCtrl + 'N', imgFileNew, QStringLiteral("New|Create a new file"));
    // The lambda captures this, so the action must not fire after the frame is gone; giving the
    // frame to the action list as owner ties the two together.
    FileNew->OnExecute = [this](TComponent* s) { FileNewExecute(s); };

    FileOpen = new TAction(actList, QStringLiteral("FileOpen"));
    Describe(FileOpen, File, QStringLiteral("&Open"), scCtrl + 'O', imgFileOpen, QStringLiteral("Open|Open a file"));
    FileOpen->OnExecute = [this](TComponent* s) { FileOpenExecute(s); };

    // The window and edit actions get no OnExecute here: the command passed to the constructor
    // says what they do, and the window actions also receive this frame to work on.
    FileClose = new TWindowAction(actList, QStringLiteral("FileClose"), TWindowCommand::Close, this);
    Describe(FileClose, File, QStringLiteral("&Close"), 0, imgNone, QStringLiteral("Close|Close current file"));

    FileSave = new TAction(actList, QStringLiteral("FileSave"));
    Describe(FileSave, File, QStringLiteral("&Save"), scCtrl + 'S', imgFileSave,
             QStringLiteral("Save|Save current file"));
    // Save and Save As start disabled because no design window exists yet. SetFileSaveEnabled
    // switches both later, when a window is activated, modified or closed.
    FileSave->SetEnabled(false);
    FileSave->OnExecute = [this](TComponent* s) { FileSaveExecute(s); };

    FileSaveAs = new TAction(actList, QStringLiteral("FileSaveAs"));
    Describe(FileSaveAs, File, QStringLiteral("Save &As..."), 0, imgNone,
             QStringLiteral("Save As|Save current file with different name"));
    FileSaveAs->SetEnabled(false);
    FileSaveAs->OnExecute = [this](TComponent* s) { FileSaveAsExecute(s); };

    FileExit = new TAction(actList, QStringLiteral("FileExit"));
    Describe(FileExit, File, QStringLiteral("E&xit"), 0, imgNone, QStringLiteral("Exit|Exit application"));
    FileExit->OnExecute = [this](TComponent* s) { FileExitExecute(s); };

    EditCut = new TEditAction(actList, QStringLiteral("EditCut"), TEditCommand::Cut);
    Describe(EditCut, Edit, QStringLiteral("Cu&t"), scCtrl + 'X', imgEditCut,
             QStringLiteral("Cut|Cuts the selection and puts it on the Clipboard"));

    EditCopy = new TEditAction(actList, QStringLiteral("EditCopy"), TEditCommand::Copy);
    Describe(EditCopy, Edit, QStringLiteral("&Copy"), scCtrl + 'C', imgEditCopy,
             QStringLiteral("Copy|Copies the selection and puts it on the Clipboard"));

    EditPaste = new TEditAction(actList, QStringLiteral("EditPaste"), TEditCommand::Paste);
    Describe(EditPaste, Edit, QStringLiteral("&Paste"), scCtrl + 'V', imgEditPaste,
             QStringLiteral("Paste|Inserts Clipboard contents"));

    WindowCascade1 = new TWindowAction(actList, QStringLiteral("WindowCascade1"), TWindowCommand::Cascade, this);
    Describe(WindowCascade1, Win, QStringLiteral("&Cascade"), 0, imgWindowCascade, QStringLiteral("Cascade"));

    WindowTileHorizontal1 =
        new TWindowAction(actList, QStringLiteral("WindowTileHorizontal1"), TWindowCommand::TileHorizontal, this);
    Describe(WindowTileHorizontal1, Win, QStringLiteral("Tile &Horizontally"), 0, imgWindowTileHorizontal,
             QStringLiteral("Tile Horizontally"));

    WindowTileVertical1 =
        new TWindowAction(actList, QStringLiteral("WindowTileVertical1"), TWindowCommand::TileVertical, this);
    Describe(WindowTileVertical1, Win, QStringLiteral("Tile &Vertically"), 0, imgWindowTileVertical,
             QStringLiteral("Tile Vertically"));

    WindowMinimizeAll1 =
        new TWindowAction(actList, QStringLiteral("WindowMinimizeAll1"), TWindowCommand::MinimizeAll, this);
    Describe(WindowMinimizeAll1, Win, QStringLiteral("&Minimize All"), 0, imgNone, QStringLiteral("Minimize All"));

    WindowArrangeAll1 = new TWindowAction(actList, QStringLiteral("WindowArrangeAll1"), TWindowCommand::Arrange, this);
    Describe(WindowArrangeAll1, Win, QStringLiteral("&Arrange All"), 0, imgNone, QStringLiteral("Arrange All"));

    HelpAbout1 = new TAction(actList, QStringLiteral("HelpAbout1"));
    Describe(HelpAbout1, QStringLiteral("Help"), QStringLiteral("&About..."), 0, imgNone,
             QStringLiteral("About|Displays program information, version number and copyright"));
    HelpAbout1->OnExecute = [this](TComponent* s) { HelpAbout1Execute(s); };

    // The last three sit only on tool buttons: no category, and their
    // captions are never shown.
    QRepProp = new TAction(actList, QStringLiteral("QRepProp"));
    Describe(QRepProp, QString(), QStringLiteral("QRepProp"), 0, imgQRepProp, QStringLiteral("Report Properties"));
    QRepProp->OnExecute = [this](TComponent* s) { QRepPropExecute(s); };

    addBand = new TAction(actList, QStringLiteral("addBand"));
    Describe(addBand, QString(), QStringLiteral("addBand"), 0, imgAddBand, QStringLiteral("New Band"));
    addBand->OnExecute = [this](TComponent* s) { addBandExecute(s); };

    PrntPreview = new TAction(actList, QStringLiteral("PrntPreview"));
    Describe(PrntPreview, QString(), QStringLiteral("PrntPreview"), 0, imgPrntPreview, QStringLiteral("Print Preview"));
    PrntPreview->OnExecute = [this](TComponent* s) { PrntPreviewExecute(s); };

    // The update hook keeps Print Preview and Save As in step with whether a design window is
    // active.
    actList->OnUpdate = [this](TAction* a, bool& h) { actListUpdate(a, h); };

    // Layout: menu bar, tool bar, MDI client area, status bar.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the menu bar inside the window on platforms that would otherwise move it to a shared
    // bar at the top of the screen.
    MainMenu1->setNativeMenuBar(false);
    layout->setMenuBar(MainMenu1);
    File1 = AddMainMenu(MainMenu1, QStringLiteral("&File"), QStringLiteral("File related commands"));
    File1->addAction(FileNew);
    File1->addAction(FileOpen);
    File1->addAction(FileClose);
    File1->addAction(FileSave);
    File1->addAction(FileSaveAs);
    File1->addSeparator()->setObjectName(QStringLiteral("N1"));
    File1->addAction(FileExit);
    Edit1 = AddMainMenu(MainMenu1, QStringLiteral("&Edit"), QStringLiteral("Edit commands"));
    Edit1->addAction(EditCut);
    Edit1->addAction(EditCopy);
    Edit1->addAction(EditPaste);
    Window1 = AddMainMenu(MainMenu1, QStringLiteral("&Window"), QStringLiteral("Window related commands"));
    Window1->addAction(WindowCascade1);
    Window1->addAction(WindowTileHorizontal1);
    Window1->addAction(WindowTileVertical1);
    Window1->addAction(WindowMinimizeAll1);
    Window1->addAction(WindowArrangeAll1);
    AttachWindowList(Window1, this);
    Help1 = AddMainMenu(MainMenu1, QStringLiteral("&Help"), QStringLiteral("Help topics"));
    Help1->addAction(HelpAbout1);

    ToolBar2 = new TToolBar(this, this, QStringLiteral("ToolBar2"));
    ToolBar2->SetImages(ImgList);
    {
        QPalette p = ToolBar2->palette();
        p.setColor(QPalette::Window, ToQColor(clBtnFace));
        ToolBar2->setPalette(p);
    }
    // The same action objects serve the menus and the tool bar, so enabling or disabling an action
    // once is enough for both places.
    ToolBar2->AddButton(QStringLiteral("ToolButton9"), FileNew);
    ToolBar2->AddButton(QStringLiteral("ToolButton1"), FileOpen);
    ToolBar2->AddButton(QStringLiteral("ToolButton2"), FileSave);
    ToolBar2->AddSeparator(QStringLiteral("ToolButton3"));
    ToolBar2->AddButton(QStringLiteral("ToolButton4"), EditCut);
    ToolBar2->AddButton(QStringLiteral("ToolButton5"), EditCopy);
    ToolBar2->AddButton(QStringLiteral("ToolButton6"), EditPaste);
    ToolBar2->AddSeparator(QStringLiteral("ToolButton7"));
    tBtnPrntPreview = ToolBar2->AddButton(QStringLiteral("tBtnPrntPreview"), PrntPreview);
    ToolBar2->AddSeparator(QStringLiteral("ToolButton14"));
    ToolBar2->AddButton(QStringLiteral("ToolButton8"), WindowCascade1);
    ToolBar2->AddButton(QStringLiteral("ToolButton10"), WindowTileHorizontal1);
    ToolBar2->AddButton(QStringLiteral("ToolButton11"), WindowTileVertical1);
    ToolBar2->AddSeparator(QStringLiteral("ToolButton12"));
    tBtnBand = ToolBar2->AddButton(QStringLiteral("tBtnBand"), addBand);
    // The element tools: check-style buttons with no action.
    tBtnLabel = ToolBar2->AddCheckButton(QStringLiteral("tBtnLabel"), imgLabelTool, QStringLiteral("New Label"));
    // Each element tool's click handler releases the other six. The component name given above is
    // also the key by which ToolDown and ReleaseTool find the button, so renaming one breaks that
    // lookup.
    tBtnLabel->OnClick = [this](TComponent* s) { tBtnLabelClick(s); };
    tBtnShape = ToolBar2->AddCheckButton(QStringLiteral("tBtnShape"), imgShapeTool, QStringLiteral("New Shape"));
    tBtnShape->OnClick = [this](TComponent* s) { tBtnShapeClick(s); };
    tBtnMemo = ToolBar2->AddCheckButton(QStringLiteral("tBtnMemo"), imgMemoTool, QStringLiteral("New Memo"));
    tBtnMemo->OnClick = [this](TComponent* s) { tBtnMemoClick(s); };
    tBtnDBText = ToolBar2->AddCheckButton(QStringLiteral("tBtnDBText"), imgDBTextTool, QStringLiteral("New DBText"));
    tBtnDBText->OnClick = [this](TComponent* s) { tBtnDBTextClick(s); };
    tBtnImage = ToolBar2->AddCheckButton(QStringLiteral("tBtnImage"), imgImageTool, QStringLiteral("New Image"));
    tBtnImage->OnClick = [this](TComponent* s) { tBtnImageClick(s); };
    tBtnExpr = ToolBar2->AddCheckButton(QStringLiteral("tBtnExpr"), imgExprTool, QStringLiteral("New Expression"));
    tBtnExpr->OnClick = [this](TComponent* s) { tBtnExprClick(s); };
    tBtnDBImage =
        ToolBar2->AddCheckButton(QStringLiteral("tBtnDBImage"), imgDBImageTool, QStringLiteral("New DBImage"));
    tBtnDBImage->OnClick = [this](TComponent* s) { tBtnDBImageClick(s); };
    ToolBar2->AddSeparator(QStringLiteral("ToolButton18"));
    tBtnProperties = ToolBar2->AddButton(QStringLiteral("tBtnProperties"), QRepProp);
    tBtnProperties->SetHint(QStringLiteral("Report Properties"));
    layout->addWidget(ToolBar2);

    auto* area = new QMdiArea(this);
    area->setObjectName(QStringLiteral("ClientArea"));
    area->setBackground(ToQColor(clAppWorkSpace));
    // The area itself takes no focus by click or Tab, which leaves the keyboard with the design
    // window's report.
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The destructor gets the area back through MdiArea() to find the design windows it has to
    // delete.
    SetMdiArea(area);
    // The stretch factor of 1 gives the area all the spare height; the tool bar and status bar,
    // with none, keep their own.
    layout->addWidget(area, 1);

    StatusBar = new TStatusBar(this, this, QStringLiteral("StatusBar"));
    layout->addWidget(StatusBar);
    auto* hints = new THintFilter(StatusBar, this);
    // One filter on the frame is enough: Qt offers a status tip to the widget under the mouse and
    // then to its parents in turn, up to the window, until one handles it.
    installEventFilter(hints);

    OpenDlg = new TOpenDialog(this, QStringLiteral("OpenDlg"));
    OpenDlg->Filter = QStringLiteral("All files (*.*)|*.*");
    SaveDlg = new TSaveDialog(this, QStringLiteral("SaveDlg"));

    SetColor(clAppWorkSpace);
    // The workspace colour belongs around the design windows; the menu bar
    // and the status bar keep the platform's window colour.
    for (QWidget* bar : {static_cast<QWidget*>(MainMenu1), static_cast<QWidget*>(StatusBar)}) {
        // The palette is set on each bar itself, and autofill is turned on, so that the bar paints
        // its own background instead of showing the frame's workspace colour.
        QPalette p = bar->palette();
        p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        bar->setPalette(p);
        bar->setAutoFillBackground(true);
    }
    SetOuterSize(848, 583);
    CenterOnScreen();
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnKeyDown = [this](TComponent* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    if (!MainForm)
        MainForm = this;
    // From here on design windows can reach the frame through DesignFrame(). As with MainForm, the
    // first frame keeps the place.
    if (!DesignFrame())
        SetDesignFrame(this);
}

// The two global pointers are cleared only if they refer to this frame, so destroying a second
// frame leaves the first one registered.
TMainForm::~TMainForm()
{
    // Design windows go first, while the frame's actions still exist.
    if (MdiArea())
        for (QMdiSubWindow* w : MdiArea()->subWindowList())
            delete w;
    if (MainForm == this)
        MainForm = nullptr;
    if (DesignFrame() == this)
        SetDesignFrame(nullptr);
}

// The cast yields null both when no window is active and when the active one is not a design
// window, so callers need a single test.
TMDIChild* TMainForm::ActiveChild() const { return qobject_cast<TMDIChild*>(ActiveMDIChild()); }

// Switches both save actions together. Save As may come back on soon after a false: actListUpdate
// enables it as long as a design window is active, so an unmodified report can still be saved
// under another name.
void TMainForm::SetFileSaveEnabled(bool enabled)
{
    FileSave->SetEnabled(enabled);
    FileSaveAs->SetEnabled(enabled);
}

// fileName goes in as the dialog's proposal and comes out as the choice. On cancel the result is
// false and fileName stays unchanged. The single dialog serves all windows, so the proposal must
// be set on every call or the last window's name would reappear.
bool TMainForm::ExecuteSaveDlg(QString& fileName)
{
    SaveDlg->FileName = fileName;
    if (!SaveDlg->Execute())
        return false;
    fileName = SaveDlg->FileName;
    return true;
}

QImage TMainForm::ImgListImage(int index) const { return ImgList->Image(index); }

// Looks the button up by component name. An unknown name, or a component that is not a tool
// button, counts as not down.
bool TMainForm::ToolDown(const QString& tool) const
{
    auto* b = dynamic_cast<TToolButton*>(FindComponent(tool));
    return b && b->Down();
}

void TMainForm::ReleaseTool(const QString& tool)
{
    if (auto* b = dynamic_cast<TToolButton*>(FindComponent(tool)))
        b->SetDown(false);
}

// Windows already closing are left out, although they may still be among the MDI children until
// they are actually freed.
QList<TMDIChild*> TMainForm::Children() const
{
    QList<TMDIChild*> r;
    for (TForm* f : MDIChildren())
        if (auto* c = qobject_cast<TMDIChild*>(f); c && !c->Closing())
            r << c;
    return r;
}

// Opens a design window under this name. A name that exists on disk is loaded; any other just
// gives an empty window. The child is not kept here: it is freed when it closes, or by the frame's
// destructor.
void TMainForm::OpenChild(const QString& FileName)
{
    auto* child = new TMDIChild(this);
    child->SetCaption(FileName);
    if (QFile::exists(FileName))
        child->LoadReport(FileName);
    else
        child->Show();
}

void TMainForm::FileNewExecute(TComponent*)
{
    // The number is the count of open design windows plus one: with two open, the new one is
    // called NONAME3.
    OpenChild(QStringLiteral("NONAME") + QString::number(Children().size() + 1));
}

void TMainForm::FileOpenExecute(TComponent*)
{
    if (OpenDlg->Execute())
        OpenChild(OpenDlg->FileName);
}

void TMainForm::HelpAbout1Execute(TComponent*)
{
    if (AboutBox)
        AboutBox->ShowModal(QStringLiteral("About"));
}

// Leaves by closing the form rather than stopping the application directly, so design windows with
// changes can still ask about saving.
void TMainForm::FileExitExecute(TComponent*) { Close(); }

void TMainForm::FormShow(TComponent*)
{
    if (!ObjInspector)
        return;
    ObjInspector->Show();
    // The frame's own window appears after this handler: keep the tool
    // window above it also where no window manager does so.
    QTimer::singleShot(0, ObjInspector, [] {
        Guarded([] {
            if (ObjInspector)
                ObjInspector->raise();
        });
    });
}

// F11 brings the inspector back, for example after PrntPreviewExecute has hidden it.
void TMainForm::FormKeyDown(TComponent*, int& key, TShiftState)
{
    if (key == VK_F11 && ObjInspector)
        ObjInspector->Show();
}

void TMainForm::FileSaveExecute(TComponent*)
{
    TMDIChild* child = ActiveChild();
    if (!child)
        return;
    // The caption tells whether the report has a file yet. A window still called NONAME1, with no
    // such file on disk, goes through the Save As action and so to the dialog.
    if (QFile::exists(child->Caption()))
        child->SaveReport(child->Caption());
    else
        FileSaveAs->Execute();
}

void TMainForm::FileSaveAsExecute(TComponent*)
{
    if (TMDIChild* child = ActiveChild())
        child->SaveAs();
}

void TMainForm::QRepPropExecute(TComponent*)
{
    TMDIChild* child = ActiveChild();
    if (!child)
        return;
    ObjInspector->InspectControl(child->MainQR);
    // Null matches no button, so all seven element tools are released.
    ReleaseToolsBut(nullptr);
}

void TMainForm::addBandExecute(TComponent*)
{
    if (TMDIChild* child = ActiveChild())
        child->AddBand();
}

// The button passed as keep is left as it stands, not pressed down, so its own click decides its
// state.
void TMainForm::ReleaseToolsBut(TToolButton* keep)
{
    for (TToolButton* b : {tBtnLabel, tBtnShape, tBtnMemo, tBtnDBText, tBtnImage, tBtnExpr, tBtnDBImage})
        if (b != keep)
            b->SetDown(false);
}

// These handlers make the tools exclude one another: with Label down, a click on Memo releases
// Label and leaves Memo alone.
void TMainForm::tBtnLabelClick(TComponent*) { ReleaseToolsBut(tBtnLabel); }
void TMainForm::tBtnShapeClick(TComponent*) { ReleaseToolsBut(tBtnShape); }
void TMainForm::tBtnMemoClick(TComponent*) { ReleaseToolsBut(tBtnMemo); }
void TMainForm::tBtnDBTextClick(TComponent*) { ReleaseToolsBut(tBtnDBText); }
void TMainForm::tBtnImageClick(TComponent*) { ReleaseToolsBut(tBtnImage); }
void TMainForm::tBtnExprClick(TComponent*) { ReleaseToolsBut(tBtnExpr); }
void TMainForm::tBtnDBImageClick(TComponent*) { ReleaseToolsBut(tBtnDBImage); }

void TMainForm::PrntPreviewExecute(TComponent*)
{
    TMDIChild* child = ActiveChild();
    // The inspector is hidden before the child test, so it goes away even when there is nothing to
    // preview.
    if (ObjInspector)
        ObjInspector->Hide();
    if (!child)
        return;
    RunPrintPreview(child->MainQR);
}

// Ignores which action is being updated and leaves the handled flag as it was. With no active
// window only Print Preview is turned off here; Save As is turned off by the closing window,
// through SetFileSaveEnabled(false).
void TMainForm::actListUpdate(TAction*, bool&)
{
    if (ActiveChild()) {
        PrntPreview->SetEnabled(true);
        FileSaveAs->SetEnabled(true);
    } else {
        PrntPreview->SetEnabled(false);
    }
}
