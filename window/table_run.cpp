/*
 * Runs a table conversion on a thread of its own. The constructor starts Run, which opens the
 * input and a QSaveFile for the output, then feeds 64 KiB chunks through form::Batch and writes
 * each chunk's output text. Row, byte and size counters go into atomics while it runs. Ending is
 * filled before ended_ is set, so it can be read once Ended() is true. The destructor cancels and
 * joins, so the thread never outlives the object.
 */
#include "window/table_run.h"

#include <QFile>
#include <QSaveFile>
#include <utility>
#include <vector>

#include "window/file_problem.h"

namespace window {

TableRun::TableRun(QString input, QString output, form::BatchSettings settings) {
  thread_ = std::thread(
      [this, input = std::move(input), output = std::move(output), settings = std::move(settings)] {
        // The thread reaches the members through `this`.
        ending_ = Run(input, output, settings);
        // Set after ending_, so a reader that sees true also sees the finished Ending.
        ended_ = true;
      });
}

TableRun::~TableRun() {
  // Without this a running loop would read the whole input before join returned.
  Cancel();
  thread_.join();
}

TableRun::Ending TableRun::Run(const QString& input, const QString& output,
                               const form::BatchSettings& settings) {
  using Kind = Ending::Kind;
  Ending ending;
  QFile in(input);
  if (!in.open(QIODevice::ReadOnly)) {
    ending.kind = Kind::ReadFailed;
    ending.readProblem = ReadProblemOf(input);
    return ending;
  }
  // A sequential device gives no usable size, so size_ stays -1 and InputSize() is empty.
  if (!in.isSequential()) size_ = in.size();
  // A file of that name is replaced only by the commit, once the results are whole.
  QSaveFile out(output);
  if (!out.open(QIODevice::WriteOnly)) {
    ending.kind = Kind::WriteFailed;
    ending.writeProblem = WriteProblemOf(output);
    return ending;
  }
  const auto write = [&out](const std::string& text) {
    return out.write(text.data(), static_cast<qint64>(text.size())) ==
           static_cast<qint64>(text.size());
  };
  form::Batch batch(settings);
  constexpr std::size_t kChunk = std::size_t{1} << 16;
  std::vector<char> buffer(kChunk);
  std::string text;
  while (true) {
    if (cancelled_) {
      ending.kind = Kind::Cancelled;
      return ending;  // the save file, uncommitted, is removed
    }
    const qint64 read = in.read(buffer.data(), static_cast<qint64>(buffer.size()));
    if (read < 0) {
      ending.kind = Kind::ReadFailed;
      return ending;
    }
    if (read == 0) break;
    batch.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(read)), text);
    bytesRead_ = batch.BytesRead();
    rows_ = batch.Rows();
    // Nothing of a table with an unusable header is written; the problem is reported after the
    // loop.
    if (!batch.HeaderProblem().empty()) break;
    if (!write(text)) {
      ending.kind = Kind::WriteFailed;
      ending.writeProblem = WriteProblemOf(output);
      return ending;
    }
    text.clear();
  }
  // The header is checked again after Finish, since Finish can also leave a problem.
  if (batch.HeaderProblem().empty()) batch.Finish(text);
  if (!batch.HeaderProblem().empty()) {
    ending.kind = Kind::HeaderFailed;
    ending.headerProblem = batch.HeaderProblem();
    return ending;
  }
  rows_ = batch.Rows();
  in.close();
  // Only the commit replaces the output file; on any failure the uncommitted save file is dropped.
  if (!write(text) || !out.commit()) {
    ending.kind = Kind::WriteFailed;
    ending.writeProblem = WriteProblemOf(output);
    return ending;
  }
  ending.rows = batch.Rows();
  ending.rowsWithErrors = batch.RowsWithErrors();
  return ending;
}

}  // namespace window
