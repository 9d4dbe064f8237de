#pragma once
// The report's modal print preview: page view, zoom, page turning, printer
// set-up, printing and PDF output through the print dialog.
class TQuickRep;

// Runs the preview of the report through the dialog seam; returns its
// result. A report that cannot be laid out on pages (QRPrinter.h) raises its
// error before the preview opens.
int RunPrintPreview(TQuickRep* report);
