#include "reportpack/QRPreview.h"

#include <QAction>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "reportpack/QRPrinter.h"
#include "reportpack/QuickRep.h"

int RunPrintPreview(TQuickRep* report)
{
    // A report that cannot be laid out is refused before the preview opens.
    (void)LayoutReport(*report);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    dialog.resize(900, 700);
    // The report's own page decides size and orientation: every repaint sets
    // the printer to it, so the dialog's page buttons would do nothing.
    for (QAction* a : dialog.findChildren<QAction*>()) {
        const QString t = a->text();
        if (t == QLatin1String("Portrait") || t == QLatin1String("Landscape") || t == QLatin1String("Page setup"))
            a->setVisible(false);
    }
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [report](QPrinter* pr) { Guarded([&] { PrintReport(*report, *pr); }); });
    // The preview runs on the application's own loop: its input passes the
    // message hook like that of every other window of the application.
    return ModalSeam().ShowModal(QStringLiteral("PrintPreview"), dialog, [&] { return dialog.exec(); });
}
