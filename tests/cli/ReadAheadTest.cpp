#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ReadAhead.h"

using cli::ReadAhead;

namespace {

constexpr int32_t kBytes = 1000;

// A folder of files for one test, removed with it.
class ReadAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "exif-ahead-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  std::string dir_;
};

// File I's bytes: its own length and pattern, some longer than the bytes taken.
std::string Content(size_t i) {
  std::string content((i * 37) % (kBytes + 200), '\0');
  for (size_t k = 0; k < content.size(); ++k) content[k] = static_cast<char>(i * 31 + k);
  return content;
}

// More files than the ring holds, with names that are not read and files that cannot be,
// taken at a changing pace so that either thread gets ahead: each comes in its turn with
// its own bytes, and a take past the last file has none.
TEST_F(ReadAheadTest, takesEveryFileInOrderWithItsOwnBytes) {
  std::vector<std::string> files;
  std::vector<std::string> expected;  // the bytes taken, or "-1" for none
  for (size_t i = 0; i < 300; ++i) {
    const std::string content = Content(i);
    switch (i % 10) {
      case 3:
        files.push_back(Write(std::to_string(i) + ".txt", content));
        expected.push_back("-1");
        break;
      case 5:
        files.push_back(dir_ + "/missing" + std::to_string(i) + ".jpg");
        expected.push_back("-1");
        break;
      case 7:
        std::filesystem::create_directory(dir_ + "/folder" + std::to_string(i) + ".JPG");
        files.push_back(dir_ + "/folder" + std::to_string(i) + ".JPG");
        expected.push_back("-1");
        break;
      default:
        files.push_back(Write(std::to_string(i) + ".jpg", content));
        expected.push_back(content.substr(0, kBytes));
    }
  }
  ReadAhead ahead(files, kBytes);
  std::vector<uint8_t> buffer(kBytes);
  for (size_t i = 0; i < files.size(); ++i) {
    if (i % 50 < 10) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const int32_t count = ahead.TakeNext(buffer.data());
    const std::string taken =
        count < 0 ? "-1" : std::string(buffer.begin(), buffer.begin() + count);
    ASSERT_EQ(taken, expected[i]) << files[i];
  }
  EXPECT_EQ(ahead.TakeNext(buffer.data()), -1);
}

// A run that stops part-way (stdout failed) ends the reading without waiting for the rest.
TEST_F(ReadAheadTest, stopsPartWay) {
  std::vector<std::string> files;
  for (size_t i = 0; i < 500; ++i) files.push_back(Write(std::to_string(i) + ".jpg", Content(i)));
  for (const int taken : {0, 1, 70}) {
    ReadAhead ahead(files, kBytes);
    std::vector<uint8_t> buffer(kBytes);
    for (int i = 0; i < taken; ++i) ahead.TakeNext(buffer.data());
  }
}

}  // namespace
