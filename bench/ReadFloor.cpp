// read_floor FILE...: reads the first 10000 bytes of each file and nothing else, the least
// that exif-report must do for every file. Prints the number of bytes read.
//
// read_floor --extended FILE...: the least that exif-report --extended must do for files that
// are all copies of the first one: opens each file, reads the bytes that the extended load
// reads of the first file, at the same offsets and in as many reads, and closes it. Those
// reads are found by running the extended load once on the first file, before the others.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "ByteWindow.h"
#include "ExtendedLoad.h"
#include "Strings.h"

namespace {

using Read = std::pair<int64_t, int64_t>;  // offset, count

// Passes reads on to a file and keeps each one's offset and count.
class RecordingSource : public core::ByteSource {
 public:
  explicit RecordingSource(const core::ByteSource& file) : file_(file) {}
  int64_t Size() const override { return file_.Size(); }
  bool ReadAt(int64_t Offset, int64_t Count, uint8_t* Out) const override {
    reads_.emplace_back(Offset, Count);
    return file_.ReadAt(Offset, Count, Out);
  }
  const std::vector<Read>& Reads() const { return reads_; }

 private:
  const core::ByteSource& file_;
  mutable std::vector<Read> reads_;
};

std::vector<Read> ExtendedReads(const char* path) {
  const auto file = core::FileSource::Open(path);
  if (!file) return {};
  const RecordingSource recording(*file);
  platform::TStringList report;
  try {
    core::LoadAndAnalyzeExtendedSource(recording, report);
  } catch (...) {
    // A conversion error ends the analysis, not the reading before it.
  }
  return recording.Reads();
}

}  // namespace

int main(int argc, char** argv) {
  const bool extended = argc > 1 && std::strcmp(argv[1], "--extended") == 0;
  const int first = extended ? 2 : 1;
  std::vector<Read> reads = {{0, 10000}};
  if (extended && first < argc) reads = ExtendedReads(argv[first]);
  int64_t largest = 0;
  for (const Read& read : reads) largest = std::max(largest, read.second);
  std::vector<uint8_t> buffer(static_cast<size_t>(largest));
  long long total = 0;
  for (int i = first; i < argc; ++i) {
    const int fd = ::open(argv[i], O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) continue;
    for (const auto& [offset, count] : reads) {
      int64_t got = 0;
      while (got < count) {
        const ssize_t n = ::pread(fd, buffer.data() + got, static_cast<size_t>(count - got),
                                  static_cast<off_t>(offset + got));
        if (n <= 0) break;
        got += n;
      }
      total += got;
    }
    ::close(fd);
  }
  std::printf("%lld\n", total);
  return 0;
}
