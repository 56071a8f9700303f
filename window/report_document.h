#pragma once
// The printed report (form/report.h) drawn by Qt: the model's HTML in a text document, laid
// out on one page. The print dialog paints it onto the chosen printer, the command line into a
// PDF. Qt GUI only: no widgets and no print support, so it runs without a display.

#include <QDate>
#include <QPageLayout>
#include <QString>

#include "form/outcome.h"
#include "form/report.h"

class QIODevice;
class QPagedPaintDevice;

namespace window {

// The report of an outcome shown in a face, dated `today`, its factors in the notation of the
// regional decimal symbol.
form::Report ReportOf(const form::Shown& shown, const QString& decimalPoint, QDate today);

// A4 portrait with 20 mm margins: the page the report is laid out for.
QPageLayout ReportPageLayout();

// What the PDF says made it: the program and its version, "tarquen (Velmora - Tarquen) 1.0.0".
QString ReportCreator();

// Paints the report on the device's current page, inside its margins, in Liberation Sans.
// A report wider or taller than the page (texts of hundreds of characters, a small paper) is
// scaled down to fit it, so the report is always one page. Returns false when the device
// cannot be painted on.
bool PaintReport(const form::Report& report, QPagedPaintDevice& device);

// The report as a one-page A4 PDF with selectable text, its title the window's caption,
// written to `out` (open for writing). Returns false when it could not be written whole.
bool WriteReportPdf(const form::Report& report, QIODevice& out);

}  // namespace window
