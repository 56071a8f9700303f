#pragma once
// A table file computed off the window's thread: read in chunks, fed to the model's engine
// (form/batch.h), its output written through QSaveFile as each chunk completes rows, so memory
// grows with a chunk and the longest row, never with the table. The results' file appears, or
// replaces one that was there, only once whole: a cancel, a table whose header cannot be used
// or an error leaves nothing of it and any earlier file as it was.

#include <QString>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "form/batch.h"
#include "form/command_line.h"

namespace window {

class TableRun {
 public:
  // How the run ended.
  struct Ending {
    enum class Kind { Done, Cancelled, HeaderFailed, ReadFailed, WriteFailed };
    Kind kind = Kind::Done;
    std::uint64_t rows = 0;  // Done: the rows written, header aside, and those with errors
    std::uint64_t rowsWithErrors = 0;
    std::string headerProblem;  // HeaderFailed: Batch::HeaderProblem
    form::ReadProblem readProblem = form::ReadProblem::Failed;
    form::WriteProblem writeProblem = form::WriteProblem::Failed;
  };

  // Starts reading `input` and writing `output` at once, on a thread of its own.
  TableRun(QString input, QString output, form::BatchSettings settings);
  // Cancels a run that has not ended, and waits for its thread.
  ~TableRun();
  TableRun(const TableRun&) = delete;
  TableRun& operator=(const TableRun&) = delete;

  // Asks the run to stop at its next chunk; it then ends Cancelled, unless it has ended already.
  void Cancel() { cancelled_ = true; }

  // Safe to ask from any thread while it runs.
  bool Ended() const { return ended_; }
  std::uint64_t Rows() const { return rows_; }
  std::uint64_t BytesRead() const { return bytesRead_; }
  // The input's size, once it is open (none for a device or a pipe).
  std::optional<std::uint64_t> InputSize() const {
    const std::int64_t size = size_;
    return size >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(size))
                     : std::nullopt;
  }

  // How it ended; only once Ended().
  const Ending& HowItEnded() const { return ending_; }

 private:
  Ending Run(const QString& input, const QString& output, const form::BatchSettings& settings);

  std::atomic<bool> cancelled_{false};
  std::atomic<bool> ended_{false};
  std::atomic<std::uint64_t> rows_{0};
  std::atomic<std::uint64_t> bytesRead_{0};
  std::atomic<std::int64_t> size_{-1};
  Ending ending_;  // written by the thread before ended_, read after it
  std::thread thread_;
};

}  // namespace window
