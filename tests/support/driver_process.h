// The real program under its headless driver for tests, talked to line by line, and readers of
// the flat JSON lines it answers with.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

namespace fs = std::filesystem;

// The program under the driver, talked to line by line: commands go to its standard input and
// each query's one line is read back from its standard output.
class DriverProcess {
 public:
  DriverProcess(const fs::path& dataDir, const std::string& extra) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec ") +
                              PUZZLE_BINARY + " --headless " + extra + " --data-dir " +
                              dataDir.string() + " 2>" +
                              (dataDir.parent_path() / "err.txt").string();
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~DriverProcess() { Finish(); }

  bool ok() const { return to_ && from_; }
  void Send(const std::string& line) {
    fprintf(to_, "%s\n", line.c_str());
    fflush(to_);
  }
  std::string Ask(const std::string& query) {
    Send(query);
    std::string line;
    for (int c; (c = fgetc(from_)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
    return line;
  }
  // Ends the script; the exit status.
  int Finish() {
    if (pid_ <= 0) return -1;
    if (to_) fclose(to_);
    to_ = nullptr;
    int status = 0;
    waitpid(pid_, &status, 0);
    if (from_) fclose(from_);
    from_ = nullptr;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

// A flat integer array or a number of the driver's state line.
inline std::vector<int> Array(const std::string& json, const std::string& key) {
  std::vector<int> values;
  size_t at = json.find("\"" + key + "\": [");
  if (at == std::string::npos) return values;
  at = json.find('[', at) + 1;
  const size_t end = json.find(']', at);
  std::string body = json.substr(at, end - at);
  for (size_t i = 0; i < body.size();) {
    size_t next = body.find(',', i);
    if (next == std::string::npos) next = body.size();
    const std::string piece = body.substr(i, next - i);
    if (piece.find_first_not_of(' ') != std::string::npos) values.push_back(std::stoi(piece));
    i = next + 1;
  }
  return values;
}
// A whole number after the key, or -1 when there is none (a JSON number or a bare reply).
inline int Number(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\": ");
  return at == std::string::npos
             ? -1
             : static_cast<int>(std::strtol(json.c_str() + at + key.size() + 4, nullptr, 10));
}

inline bool Flag(const std::string& json, const std::string& key) {
  return json.find("\"" + key + "\": true") != std::string::npos;
}

}  // namespace test_support
