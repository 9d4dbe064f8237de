/*
 * Declares a form that plays two parts: it is the application's main window, and it implements
 * TDesignFrame, the interface design windows use to call back without knowing this class. The
 * public members are the components, the overrides answering those calls, and the handlers that
 * the constructor attaches to actions and buttons. All component pointers start null and are
 * filled by the constructor.
 */
#pragma once
// The main frame: the multiple-document window holding the design windows,
// with its menus, tool bar, element tools, actions, dialogs and images.
#include "designer/DesignFrame.h"
#include "platform/Actions.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/ImgList.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"

class QMdiArea;
class TMDIChild;

class TMainForm : public TForm, public TDesignFrame {
    Q_OBJECT
public:
    explicit TMainForm(TComponent* owner);
    ~TMainForm() override;
    QString ClassName() const override { return QStringLiteral("TMainForm"); }

    // Components.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* Window1 = nullptr;
    QMenu* Help1 = nullptr;
    TStatusBar* StatusBar = nullptr;
    TImageList* ImgList = nullptr;
    TActionList* actList = nullptr;
    TAction* FileNew = nullptr;
    TAction* FileOpen = nullptr;
    // Carries its command itself, like the other window and edit actions, so it has no handler
    // below.
    TWindowAction* FileClose = nullptr;
    TAction* FileSave = nullptr;
    TAction* FileSaveAs = nullptr;
    TAction* FileExit = nullptr;
    TEditAction* EditCut = nullptr;
    TEditAction* EditCopy = nullptr;
    TEditAction* EditPaste = nullptr;
    TWindowAction* WindowCascade1 = nullptr;
    TWindowAction* WindowTileHorizontal1 = nullptr;
    TWindowAction* WindowTileVertical1 = nullptr;
    TWindowAction* WindowMinimizeAll1 = nullptr;
    TWindowAction* WindowArrangeAll1 = nullptr;
    TAction* HelpAbout1 = nullptr;
    TAction* QRepProp = nullptr;
    TAction* addBand = nullptr;
    TAction* PrntPreview = nullptr;
    TToolBar* ToolBar2 = nullptr;
    TToolButton* tBtnPrntPreview = nullptr;
    TToolButton* tBtnBand = nullptr;
    // The seven element tools from here to tBtnDBImage form a group in which a click on one
    // releases the rest.
    TToolButton* tBtnLabel = nullptr;
    TToolButton* tBtnShape = nullptr;
    TToolButton* tBtnMemo = nullptr;
    TToolButton* tBtnDBText = nullptr;
    TToolButton* tBtnImage = nullptr;
    TToolButton* tBtnExpr = nullptr;
    TToolButton* tBtnDBImage = nullptr;
    TToolButton* tBtnProperties = nullptr;
    TOpenDialog* OpenDlg = nullptr;
    // Shared by all design windows through ExecuteSaveDlg.
    TSaveDialog* SaveDlg = nullptr;

    // The active design window, or none.
    TMDIChild* ActiveChild() const override;
    // Design windows that are not already closing.
    QList<TMDIChild*> Children() const;

    // The rest of what the design windows ask of the frame.
    void SetFileSaveEnabled(bool enabled) override;
    // fileName is both the proposed name and the result; it changes only when true is returned.
    bool ExecuteSaveDlg(QString& fileName) override;
    QImage ImgListImage(int index) const override;
    // Takes the component name, such as tBtnLabel.
    bool ToolDown(const QString& tool) const override;
    void ReleaseTool(const QString& tool) override;

    // Handlers.
    void FileNewExecute(TComponent* sender);
    void FileOpenExecute(TComponent* sender);
    void HelpAbout1Execute(TComponent* sender);
    void FileExitExecute(TComponent* sender);
    void FormShow(TComponent* sender);
    void FormKeyDown(TComponent* sender, int& key, TShiftState shift);
    void FileSaveExecute(TComponent* sender);
    void FileSaveAsExecute(TComponent* sender);
    void QRepPropExecute(TComponent* sender);
    void addBandExecute(TComponent* sender);
    void tBtnLabelClick(TComponent* sender);
    void tBtnShapeClick(TComponent* sender);
    void tBtnMemoClick(TComponent* sender);
    void tBtnDBTextClick(TComponent* sender);
    void tBtnImageClick(TComponent* sender);
    void tBtnExprClick(TComponent* sender);
    void tBtnDBImageClick(TComponent* sender);
    void PrntPreviewExecute(TComponent* sender);
    void actListUpdate(TAction* action, bool& handled);

private:
    // Loads the report if FileName exists, otherwise shows an empty window with that caption.
    void OpenChild(const QString& FileName);
    // Null releases every element tool.
    void ReleaseToolsBut(TToolButton* keep);
};

extern TMainForm* MainForm;
