#pragma once
// What the design windows ask of the main frame that holds them. The
// designer owns this interface; the frame implements it and registers
// itself. With no frame registered, the design windows' calls have no effect.
#include <QImage>
#include <QString>

class TMDIChild;

class TDesignFrame {
public:
    // The active design window, or none.
    virtual TMDIChild* ActiveChild() const = 0;
    // FileSave and FileSaveAs enabled (or disabled) together.
    virtual void SetFileSaveEnabled(bool enabled) = 0;
    // The frame's save dialog SaveDlg, opened on fileName; on confirmation
    // true, with fileName the chosen name.
    virtual bool ExecuteSaveDlg(QString& fileName) = 0;
    // Image index of the frame's image list ImgList.
    virtual QImage ImgListImage(int index) const = 0;
    // Whether the element tool button of that name (tBtnLabel...) is down,
    // and its release.
    virtual bool ToolDown(const QString& tool) const = 0;
    virtual void ReleaseTool(const QString& tool) = 0;

protected:
    ~TDesignFrame() = default;
};

// The registered frame, or none.
TDesignFrame* DesignFrame();
void SetDesignFrame(TDesignFrame* frame);
