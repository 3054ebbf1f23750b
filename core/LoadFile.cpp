#include "LoadFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "AnalyzeExif.h"
#include "FileIO.h"

using platform::ReadRegularFile;
using platform::TStrings;

namespace core {

namespace {

// True when the bytes of Signature stand anywhere in LoadBuffer: the same answer as a
// search of their hexadecimal digits in the HexImage that counts odd positions only.
// Each place of the first byte is found with memchr, which scans far faster than a general
// search, and the rest is compared there. Signature must not be empty.
bool LoadBufferHolds(const AnalysisState& State, std::string_view Signature) {
  const uint8_t* at = State.LoadBuffer.data();
  const uint8_t* const end = at + State.LoadBuffer.size();
  while (static_cast<size_t>(end - at) >= Signature.size()) {
    at = static_cast<const uint8_t*>(std::memchr(at, Signature[0], end - at));
    if (at == nullptr || static_cast<size_t>(end - at) < Signature.size()) return false;
    if (std::memcmp(at, Signature.data(), Signature.size()) == 0) return true;
    ++at;
  }
  return false;
}

}  // namespace

int32_t ReadFileStart(const std::string& FileName, uint8_t* Buffer, int32_t Count) {
  return ReadRegularFile(FileName, Buffer, Count);
}

LoadOutcome CheckChosenName(const AnalysisState& State) {
  if (State.SelectedFile.empty()) return LoadOutcome::NothingChosen;
  if (!HasJpgName(State.SelectedFile)) return LoadOutcome::NotJpg;
  return LoadOutcome::Analysed;
}

bool HasJpgName(const std::string& FileName) {
  // The answer of UpperCase(ExtractFileExt(FileName)) == ".JPG", without copies: no byte
  // of ".jpg" is a separator or can belong to a double-byte character, so the extension
  // is ".JPG" in some case exactly when the name ends in it.
  if (FileName.size() < 4) return false;
  const char* end = FileName.data() + FileName.size() - 4;
  return end[0] == '.' && (end[1] | 0x20) == 'j' && (end[2] | 0x20) == 'p' &&
         (end[3] | 0x20) == 'g';
}

LoadOutcome LoadAndAnalyze(AnalysisState& State, TStrings& Report) {
  const LoadOutcome named = CheckChosenName(State);
  if (named != LoadOutcome::Analysed) return named;
  const int32_t read = ReadFileStart(State.SelectedFile, State.LoadBuffer.data(), kMaxLoadBytes);
  return AnalyzeLoadBuffer(State, read, Report);
}

LoadOutcome AnalyzeLoadBuffer(AnalysisState& State, int32_t Loaded, TStrings& Report) {
  // A file that cannot be read is refused before its bytes are looked at: LoadBuffer then
  // keeps the earlier file's bytes, apart from any that a read failing part-way delivered.
  if (Loaded < 0) return LoadOutcome::CannotOpen;
  // A successful read is followed by zeros to the end, so that nothing of an earlier file
  // remains.
  const int32_t loaded = std::min(Loaded, kMaxLoadBytes);
  std::fill(State.LoadBuffer.begin() + loaded, State.LoadBuffer.end(), 0);
  // The signatures count on whole bytes only, so they are looked for in the bytes
  // themselves; the HexImage is built only for a file that passed both.
  if (!LoadBufferHolds(State, "Exif")) return LoadOutcome::NotExif;
  if (!LoadBufferHolds(State, std::string_view("II*\0", 4))) return LoadOutcome::NotIntel;
  BuildHexImage(State, State.HexImageStorage, loaded);
  AnalyzeExif(State, State.HexImageStorage, Report);
  return LoadOutcome::Analysed;
}

std::string RefusalMessage(LoadOutcome Outcome) {
  switch (Outcome) {
    case LoadOutcome::NotJpg:
      return "ＪＰＧ　ファイルではないようです";
    case LoadOutcome::CannotOpen:
      return "ファイルを開けませんでした";
    case LoadOutcome::NotExif:
      return "Exifではないようです";
    case LoadOutcome::NotIntel:
      return "インテル形式ではないようです";
    case LoadOutcome::Malformed:
      return "ファイルの構造が壊れています";
    case LoadOutcome::Analysed:
    case LoadOutcome::NothingChosen:
      break;
  }
  return std::string();
}

}  // namespace core
