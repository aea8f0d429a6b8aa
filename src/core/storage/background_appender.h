#pragma once
// BackgroundAppender: the one thread that appends lines to the data folder's running logs of
// events (analytics), so an event never waits for the disk on the frame thread (opening a file
// and appending to it takes tens of microseconds, and a build reports to three services).
//
// Append hands over text to add at the end of a file and returns at once; the thread appends
// everything in the order it was handed over, creating the file and its folder when missing,
// and opens a file once for all the text waiting for it. When a file cannot be opened, its text
// is lost and `onFailure` (if given) is called with the path, on the appender's thread.
//
// Flush waits until everything handed over so far is in its file. The program flushes when its
// run ends; tests flush before they look at files. The thread starts with the first append and,
// when the program's statics go, finishes its queue before it stops. Process-wide, like the
// background writer: the files outlive scene reloads.
#include <filesystem>
#include <string>

namespace regolith {

class BackgroundAppender {
 public:
  using FailureHandler = void (*)(const std::filesystem::path& path);

  static void Append(std::filesystem::path path, std::string text, FailureHandler onFailure = nullptr);
  static void Flush();
};

}  // namespace regolith
