#pragma once
// The design window: one open report inside the main frame, with its report
// component, its editing state and the modified flag.
#include <QList>
#include <QStringList>
#include <memory>

#include "platform/Forms.h"
#include "platform/Menus.h"

class QScrollArea;
class TQuickRep;

class TMDIChild : public TForm {
    Q_OBJECT
public:
    // Creates the window inside the frame's client area, visible and maximized.
    explicit TMDIChild(TForm* frame);
    ~TMDIChild() override;
    QString ClassName() const override { return QStringLiteral("TMDIChild"); }

    TQuickRep* MainQR = nullptr;
    TPopupMenu* FrontBackMenu = nullptr;
    TMenuItem* mSendToBack = nullptr;
    TMenuItem* mBringToFront = nullptr;

    // State.
    int FDragLastX = 0;
    int FDragLastY = 0;
    int FMouseX = 0;
    int FMouseY = 0;
    int FBandWidth = 0;
    int FBandHeight = 0;
    bool FDragging = false;
    bool FMoved = false;
    bool FModified = false;
    bool FCtrlDown = false;
    bool FShiftDown = false;
    TComponent* FPopupElement = nullptr;
    int FBandCount = 0;
    int FLabelCount = 0;
    int FDBTextCount = 0;
    int FMemoCount = 0;
    int FExprCount = 0;
    int FDBImageCount = 0;
    QList<TControl*> FSelection;
    QStringList FTrailer;

    QScrollArea* ScrollBox() const { return FScroll; }

    // Handlers.
    void FormCreate(TComponent* sender);
    void FormDestroy(TComponent* sender);
    void FormShow(TComponent* sender);
    void FormActivate(TComponent* sender);
    void FormClose(TComponent* sender, TCloseAction& action);
    void FormCloseQuery(TComponent* sender, bool& canClose);

    // FModified := true, the frame's FileSave and FileSaveAs enabled.
    void MarkModified();

    // Loading and saving through the report file's reader and writer
    // (ChildwinFile.cpp). Loading reads the file into this window, just
    // created for it, and leaves it not modified; a save that succeeds
    // clears the modified flag and disables the frame's FileSave and
    // FileSaveAs.
    void LoadReport(const QString& fileName);
    void SaveReport(const QString& path);
    // Save As for this window: the frame's save dialog, opened on the
    // window's caption; on confirmation SaveReport with the chosen name,
    // which then becomes the caption. Cancelled: nothing happens.
    void SaveAs();

    // New elements, selection and the hook's actions (ChildwinEdit.cpp).
    bool PlaceNewElement(TComponent* sender, int x, int y);
    void AddBand();
    void CreateLabel(const QString& bandName, int x, int y);
    void CreateShape(const QString& bandName, int x, int y);
    void CreateDBText(const QString& bandName, int x, int y);
    void CreateMemo(const QString& bandName, int x, int y);
    void CreateImage(const QString& bandName, int x, int y);
    void CreateExpr(const QString& bandName, int x, int y);
    void CreateDBImage(const QString& bandName, int x, int y);
    void ElementMouseClick(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y);
    void ElementMove(TComponent* sender, TShiftState shift, int x, int y);
    void ElementLeftUp(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y);
    void AppMessage(TMsg& msg, bool& handled);
    void mSendToBackClick(TComponent* sender);
    void mBringToFrontClick(TComponent* sender);
    void DeleteSelection();

    // The open design windows, in creation order.
    static QList<TMDIChild*> OpenWindows();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Saves this window the way the Save command saves the active one.
    void SaveAsCommandDoes();

    // Editing helpers (ChildwinEdit.cpp).
    QWidget* FindBandWidget(const QString& bandName) const;
    template <class T>
    T* NewPlacedElement(QWidget* band, int left, int top, int height, int width);
    template <class T>
    void HookAndInspect(T* e);
    void KeyDown(int key);
    void ArrowKey(int key);
    void DragStep();
    void WritePositionRow(const QString& name, int value);

    QScrollArea* FScroll = nullptr;
};
