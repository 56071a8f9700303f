// The PDF module (tarquen-pdf, window/pdf_finish.h): the report's document information and
// language, set with libqpdf in the PDF Qt wrote.

#include "window/pdf_finish.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

#if defined(_WIN32)
#define TARQUEN_EXPORT __declspec(dllexport)
#else
#define TARQUEN_EXPORT __attribute__((visibility("default")))
#endif

namespace {

void SetText(QPDFObjectHandle dictionary, const char* key, const std::string& text) {
  if (text.empty()) {
    dictionary.removeKey(key);
  } else {
    // PDFDocEncoding where the text allows it, UTF-16 otherwise.
    dictionary.replaceKey(key, QPDFObjectHandle::newUnicodeString(text));
  }
}

}  // namespace

extern "C" TARQUEN_EXPORT bool tarquen_pdf_finish_v1(std::string_view pdf,
                                                     const window::PdfInformation& information,
                                                     std::string& finished,
                                                     std::string& why) noexcept {
  try {
    QPDF document;
    document.setSuppressWarnings(true);
    // Qt's file is whole or the report is not written: nothing is repaired.
    document.setAttemptRecovery(false);
    document.processMemoryFile("report.pdf", pdf.data(), pdf.size());
    QPDFObjectHandle trailer = document.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
      info = document.makeIndirectObject(QPDFObjectHandle::newDictionary());
      trailer.replaceKey("/Info", info);
    }
    SetText(info, "/Title", information.title);
    SetText(info, "/Author", information.author);
    SetText(info, "/Subject", information.subject);
    SetText(info, "/Creator", information.creator);
    SetText(info, "/Producer", information.producer);
    info.replaceKey("/CreationDate", QPDFObjectHandle::newString(information.date));
    info.replaceKey("/ModDate", QPDFObjectHandle::newString(information.date));
    SetText(document.getRoot(), "/Lang", information.language);

    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.setStreamDataMode(qpdf_s_preserve);   // Qt's streams as Qt wrote them
    writer.setObjectStreamMode(qpdf_o_disable);  // PDF/A-1 knows none
    writer.setNewlineBeforeEndstream(true);
    writer.write();
    const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
    finished.assign(reinterpret_cast<const char*>(written->getBuffer()), written->getSize());
    return true;
  } catch (const std::exception& error) {
    why = error.what();
  } catch (...) {
    why = "unknown error";
  }
  finished.clear();
  return false;
}
