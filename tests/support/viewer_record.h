// What the stand-in model viewer (data/viewer/NifSkope) recorded: its working folder, then every
// argument it was started with, exactly as it received them.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// Waits (up to `patience`) for the record file, then returns its words; nullopt when none came.
inline std::optional<std::vector<std::string>> WaitForViewerRecord(
    const std::filesystem::path& record,
    std::chrono::milliseconds patience = std::chrono::seconds(20)) {
  const auto until = std::chrono::steady_clock::now() + patience;
  while (!std::filesystem::exists(record)) {
    if (std::chrono::steady_clock::now() > until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::ifstream in(record, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> words;
  std::string word;
  for (char c : bytes) {
    if (c == '\0') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

}  // namespace testing_support
