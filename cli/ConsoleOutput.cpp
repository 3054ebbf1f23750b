/*
 * Buffers the bytes for stdout and stderr and writes them with WriteAll once a buffer passes the
 * limit or on Flush. SamePlace compares device and inode numbers, so two descriptors on one target
 * share a buffer.
 */
#include "ConsoleOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "FileIO.h"

using platform::WriteAll;

namespace cli {

namespace {

// True when both descriptors lead to the same file, pipe or terminal.
bool SamePlace(int a, int b) {
  struct stat sa {};
  struct stat sb {};
  if (::fstat(a, &sa) != 0 || ::fstat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

ConsoleOutput::ConsoleOutput(int OutFd, int ErrFd, size_t Limit)
    : outFd_(OutFd), errFd_(ErrFd), limit_(Limit), shared_(SamePlace(OutFd, ErrFd)) {}

void ConsoleOutput::Written() {
  if (out_.size() > limit_) {
    // Once stdout has failed, its bytes are dropped unwritten, so the buffer still cannot grow
    // past the limit.
    if (error_ == 0) error_ = WriteAll(outFd_, out_);
    out_.clear();
  }
  if (err_.size() > limit_) Flush();
}

void ConsoleOutput::Flush() {
  if (error_ == 0 && !out_.empty()) error_ = WriteAll(outFd_, out_);
  out_.clear();
  // A failed stderr write is not recorded; only stdout's first error is kept.
  if (!err_.empty()) WriteAll(errFd_, err_);
  err_.clear();
}

std::string ConsoleOutput::ErrorText() const {
  return std::strerror(error_);
}

void ConsoleOutput::Complain(const std::string& Message) {
  // Pending stdout bytes are discarded so that the message is not written after them.
  out_.clear();
  err_ += Message;
  WriteAll(errFd_, err_);
  err_.clear();
}

}  // namespace cli
