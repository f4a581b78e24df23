// The texts the app core shows itself (the back key's exit hint, the share sheet and the saving
// toasts), in the current language. The app core sits below localisation, so the language service
// installs them here; until it does, they read in English.
#pragma once

#include <functional>
#include <string>

struct AppTexts {
  std::function<std::string()> exitHint = [] { return std::string("Press again to exit game."); };
  std::function<std::string()> shareSubject = [] { return std::string("Puzzle Games"); };
  std::function<std::string()> shareChooserTitle = [] {
    return std::string("Share your high score");
  };
  // The system toasts of a failure episode of saving (SaveNotice).
  std::function<std::string()> savingFailed = [] {
    return std::string("Saving failed. Check your device's storage.");
  };
  std::function<std::string()> savingWorks = [] { return std::string("Progress saved."); };
  // The message before the share link.
  std::function<std::string(int level)> shareText = [](int level) {
    return "Amazing puzzle game. I just complete level " + std::to_string(level) +
           "!. Get the best puzzle game and play with me. \nCheers!\n\n";
  };

  static AppTexts& Installed() {
    static AppTexts texts;
    return texts;
  }
};
