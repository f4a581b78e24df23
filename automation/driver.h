// The headless driver: reads one command per line, acts on the running app and answers queries with
// one line each. The project's QA tool and the way scripted scenarios drive the real game.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/prefs.h"

namespace eng {
class Button;
class Node;
}  // namespace eng

namespace automation {

class Host;

class Driver {
 public:
  Driver(Host& host, std::ostream& out, std::ostream& err);

  // Runs commands until the input ends or a command ends the run; returns the exit status
  // (0, or 2 after a bad command).
  int Run(std::istream& in);
  // One command line; returns false when the run must stop (status in exitStatus()).
  bool Execute(const std::string& line);
  int exitStatus() const { return exitStatus_; }

  static constexpr float kFrame = 1.f / 60.f;

 private:
  struct Failure {
    std::string message;
  };
  [[noreturn]] static void Fail(const std::string& message);

  void Frames(int n);
  eng::Node* NodeOrFail(const std::string& name);
  eng::Vec2 PointIn(eng::Node* node, const std::vector<std::string>& args, size_t at);
  void Tap(eng::Vec2 canvas);
  void Print(const std::string& line);

  // Runs that many frames, drawing each, and prints their costs.
  void CmdProfile(int frames);
  void CmdGoto(const std::vector<std::string>& a);
  void CmdDrag(const std::vector<std::string>& a);
  void CmdPress(const std::vector<std::string>& a);
  void CmdButton(const std::vector<std::string>& a);
  void CmdNode(const std::vector<std::string>& a);
  void CmdState();
  void CmdPref(const std::vector<std::string>& a);
  void CmdAds(const std::vector<std::string>& a);
  void CmdDrain(const std::string& what);

  Host& host_;
  std::ostream& out_;
  std::ostream& err_;
  std::string currentLine_;
  eng::Vec2 lastPointer_{0, 0};
  int exitStatus_ = 0;
};

// The topmost active button bound to the handler (and visible, when needVisible), within the
// subtree of within when given.
eng::Button* FindButtonAnywhere(const std::string& handler, eng::Node* within, bool needVisible);

// A stored value as JSON: a number or a string.
std::string PrefJson(const eng::PrefValue& v);

// Parses a number argument strictly (the whole word); throws nothing, reports through ok.
double ParseNumber(const std::string& word, bool& ok);

}  // namespace automation
