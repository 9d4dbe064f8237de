// Loading and saving the report of a design window: the report file's
// reader and writer (ReportFile.h) with what the window does around them.
#include <QScrollArea>
#include <QScrollBar>

#include "designer/Childwin.h"

#include "designer/DesignFrame.h"
#include "designer/FrameImages.h"
#include "designer/ReportFile.h"
#include "reportpack/QuickRep.h"

void TMDIChild::LoadReport(const QString& fileName)
{
    Show();
    // The page is laid out and painted once, when the whole report stands.
    // The report opens at the top-left corner of its page.
    struct TPageHold {
        QWidget* W;
        QScrollArea* Scroll;
        bool Focused;
        ~TPageHold()
        {
            W->show();
            if (Focused)
                W->setFocus();
            Scroll->horizontalScrollBar()->setValue(0);
            Scroll->verticalScrollBar()->setValue(0);
        }
    } pageHold{MainQR, ScrollBox(), focusWidget() == MainQR};
    MainQR->hide();
    TReportReader reader(this, MainQR);
    reader.Events.OnMouseClick = [this](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        ElementMouseClick(s, b, sh, x, y);
    };
    reader.Events.OnMove = [this](TComponent* s, TShiftState sh, int x, int y) { ElementMove(s, sh, x, y); };
    reader.Events.OnLeftUp = [this](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        ElementLeftUp(s, b, sh, x, y);
    };
    if (TDesignFrame* frame = DesignFrame())
        reader.Placeholder = frame->ImgListImage(imgMissingPicture);
    reader.ReadFile(fileName, FTrailer);
}

void TMDIChild::SaveReport(const QString& path)
{
    TReportWriter(MainQR).WriteFile(path, *this, this, FTrailer);
    FModified = false;
    if (TDesignFrame* frame = DesignFrame())
        frame->SetFileSaveEnabled(false);
}
