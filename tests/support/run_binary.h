#pragma once
// Runs the regolith binary (the one this build made, or $REGOLITH_BINARY when set), or another
// program, with arguments, capturing the exit status, stdout and stderr.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace regolith::testing {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::string BinaryPath() {
  const char* env = std::getenv("REGOLITH_BINARY");
  return env && *env ? env : REGOLITH_BINARY_PATH;
}

// Runs any program with arguments, without standard input; its output lands in `scratch`.
inline RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::filesystem::path& scratch) {
  std::filesystem::create_directories(scratch);
  std::string cmd = ShellQuote(program);
  for (const auto& a : args) cmd += " " + ShellQuote(a);
  auto outPath = scratch / "stdout.txt";
  auto errPath = scratch / "stderr.txt";
  cmd += " </dev/null >" + ShellQuote(outPath.string()) + " 2>" + ShellQuote(errPath.string());
  int status = std::system(cmd.c_str());
  RunResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = Slurp(outPath);
  r.err = Slurp(errPath);
  return r;
}

inline RunResult RunRegolith(const std::vector<std::string>& args, const std::filesystem::path& scratch) {
  return RunProgram(BinaryPath(), args, scratch);
}

}  // namespace regolith::testing
