// Another program, run beside the test. The game has process-wide state, so a restart or a second player needs one.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tavix {

/// The path of a program of this build, as in "tavix-script".
std::string BuiltProgram(const std::string& name);

/// Killed when this object goes, or the test's own process does.
class Program {
 public:
  static constexpr std::chrono::seconds Patience{300};

  explicit Program(const std::vector<std::string>& command);
  Program(const Program&) = delete;
  ~Program();

  /// To its standard input.
  void Send(const std::string& text);
  /// The next line of its standard output that begins with `start`; nothing if it ends or stays silent first.
  std::optional<std::string> ReadLine(const std::string& start = "");
  void Signal(int signal);
  /// Closes its input and waits. The exit code, or 128 plus the signal that ended it.
  int Finish();

  /// All that it has written so far.
  const std::string& Output() const { return output_; }
  std::string Errors() const;

 private:
  bool ReadMore();

  pid_t id_ = 0;
  int channel_ = -1, errors_ = -1;
  std::string output_;
  std::size_t linesReadTo_ = 0;
};

}  // namespace tavix
