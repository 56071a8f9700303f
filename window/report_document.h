#pragma once
// The printed report (form/report.h) drawn by Qt: the model's HTML in a text document, laid
// out on one page, with the model's chart painted in its place. The print dialog paints it
// onto the chosen printer, the command line and the dialog's "print to file" into a PDF. Qt
// GUI only: no widgets and no print support, so it runs without a display.

#include <QDate>
#include <QPageLayout>
#include <QString>

#include "form/outcome.h"
#include "form/report.h"
#include "window/print_loader.h"

class QIODevice;
class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace window {

// The report of an outcome shown in a face, dated `today`, read in the notation of the
// regional decimal symbol, with the client texts given.
form::Report ReportOf(const form::Shown& shown, const QString& decimalPoint, QDate today,
                      const form::ClientTexts& client = {});

// A4 portrait with 20 mm margins: the page the report is laid out for.
QPageLayout ReportPageLayout();

// What the PDF says made it: the program and its version, "tarquen (Velmora - Tarquen) 1.0.0".
QString ReportCreator();

// The file the window offers to write the report to: form::ReportFileName in the user's
// documents folder, or the home folder when there is none.
QString ReportFilePath(const form::ClientTexts& client, QDate today);

// Paints the model's chart into `target` (in the painter's coordinates), which has the
// chart's proportions: its lines, bars and texts in Liberation Sans, in their order.
void PaintChart(const form::Chart& chart, QPainter& painter, const QRectF& target);

// Paints the report on the device's current page, inside its margins, in Liberation Sans.
// A report wider or taller than the page (a small paper) is scaled down to fit it, so the
// report is always one page. Returns false when the device cannot be painted on.
bool PaintReport(const form::Report& report, QPagedPaintDevice& device);

// The report as a one-page A4 PDF with selectable text, written to `out` (open for writing):
// PDF/A-1b as Qt writes it, its title, author, subject, creator and language (hu) in its
// document information and its XMP metadata, the first set by the PDF module
// (window/pdf_finish.h) loaded from `moduleDirectories`. Returns false when it could not be
// written whole, or without the module.
bool WriteReportPdf(const form::Report& report, QIODevice& out,
                    const QStringList& moduleDirectories = DefaultModuleDirectories());

}  // namespace window
