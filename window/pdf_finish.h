#pragma once
// What the PDF module (tarquen-pdf) does to a report Qt has written: the document information
// and the catalog's language Qt 6.4 does not write, set with Debian's libqpdf. A module of its
// own, loaded only when a report is written to a PDF file, so neither the program nor the
// window maps libqpdf until then. Standard C++ types only: the module links no Qt.

#include <string>
#include <string_view>

namespace window {

// The document information the finished PDF holds, as UTF-8 texts; an empty author is left
// out. `date` is a PDF date ("D:20261213101500Z"), the creation's and the last change's.
struct PdfInformation {
  std::string title;
  std::string author;
  std::string subject;
  std::string creator;
  std::string producer;
  std::string date;
  std::string language;  // the catalog's /Lang: "hu"
};

// The module's one entry point: `pdf` as Qt wrote it, written again whole into `finished`
// with `information` in its document information dictionary and the language in its catalog;
// everything else (pages, fonts, the PDF/A-1b output intent and XMP metadata) as it was, no
// object streams, a line end before every "endstream" (as PDF/A-1 asks), the PDF's version
// kept. False, with the reason in `why`, for a PDF the library cannot read or write. Its name
// carries the version of PdfInformation, so a module of another build is never called with one
// it would misread.
using PdfFinishEntry = bool (*)(std::string_view pdf, const PdfInformation& information,
                                std::string& finished, std::string& why);
inline constexpr char kPdfFinishEntryName[] = "tarquen_pdf_finish_v1";

}  // namespace window
