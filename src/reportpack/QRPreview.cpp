#include "reportpack/QRPreview.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "reportpack/QuickRep.h"

namespace {

// The page as the design surface shows it, scaled into the page rectangle.
void PaintPage(TQuickRep* report, QPrinter* printer)
{
    QPainter p(printer);
    const QRectF page = printer->pageLayout().fullRectPixels(printer->resolution());
    const QRectF paint = printer->pageLayout().paintRectPixels(printer->resolution());
    const double sx = page.width() / report->width();
    const double sy = page.height() / report->height();
    p.translate(-paint.left(), -paint.top());
    p.scale(sx, sy);
    report->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
}

}  // namespace

int RunPrintPreview(TQuickRep* report)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    dialog.resize(900, 700);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [report](QPrinter* pr) {
        Guarded([&] { PaintPage(report, pr); });
    });
    return ModalSeam().ShowModal(QStringLiteral("PrintPreview"), dialog, [&] {
        // The application's own modal loop: its input passes the message hook.
        return dialog.exec();
    });
}
