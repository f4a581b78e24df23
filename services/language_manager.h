// The texts of the current language and of English, looked up by key with an English fallback;
// the language change event; and helpers that fill {0}, {1}, ... in a text.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/behaviour.h"

// A handler of a language change; it receives the new language code.
using LanguageChanged = std::function<void(const std::string& lanKey)>;

// Subscribers of a language change, called in the order they subscribed. A handler may subscribe
// or unsubscribe handlers (itself included) while the event is raised.
class LanguageChangedEvent {
 public:
  // Returns the id to unsubscribe with.
  int Subscribe(LanguageChanged handler);
  void Unsubscribe(int id);
  void Raise(const std::string& lanKey);
  size_t size() const { return handlers_.size(); }

 private:
  std::map<int, LanguageChanged> handlers_;
  int nextId_ = 1;
};

// The one localisation service. It lives on an object named "LanguageManager" under the
// persistent root, created by the first Instance() call, and sets the text renderer's language
// to the one whose texts it holds.
class LanguageManager : public eng::Behaviour {
 public:
  using Dictionary = std::unordered_map<std::string, std::string>;

  static constexpr const char* DEFAULT_LAN_KEY = "en";
  static constexpr const char* PREF_KEY_LAN = "KEY_LANGUAGE";
  static constexpr const char* FILE_NAME = "locale";
  static constexpr const char* MISSING_TEXT_PREFIX = "[Null] No locale string for key: ";

  ~LanguageManager() override;

  // The manager, created (and kept across screen changes) when none exists yet.
  static LanguageManager* Instance();
  // The manager if one exists; never creates one (for code that runs while objects go away).
  static LanguageManager* Peek() { return _mgr; }
  // Forgets the instance (a test reset, after the scenes have gone).
  static void ResetStatics();

  // The stored "KEY_LANGUAGE"; "en" when absent or empty.
  std::string GetCurrentLanguage() const;
  // The current language's text; else the English one; else the "[Null] ..." text with the key.
  std::string GetLocaleString(std::string_view key) const;
  // Stores the code (empty means "en"), loads its texts, sets the renderer's language and raises
  // OnLanguateChangedEvent with the code. The English texts stay as they were loaded.
  void ChangeLanguage(std::string_view lanKey);
  void SetLanguage(std::string_view lan);

  // The texts of "Locales/<code>/locale"; the English file's when the code has none (or is not a
  // plain code), an empty map when English is missing too.
  static Dictionary LoadLanguageAsDic(std::string_view lanKey);
  // One key="value" pair per line (CR, LF or CR LF). The line is split at '=' with empty pieces
  // dropped: the first piece is the key, the second the value (later pieces are not part of it).
  // Both are trimmed of white space and the value of double quotes at both ends; then "\n" in the
  // value becomes a line break and "\\" a backslash. Lines without a key or a value are skipped;
  // of repeated keys the first is kept.
  static Dictionary ParseLocale(std::string_view text);

  const Dictionary& localeTexts() const { return localeDictionary; }
  const Dictionary& defaultTexts() const { return defaultDictionary; }
  // Distinguishes this manager from any earlier one (a listener unsubscribes only from its own).
  uint64_t serial() const { return serial_; }

  void Awake() override;
  void OnDestroy() override;

  LanguageChangedEvent OnLanguateChangedEvent;

 private:
  static inline LanguageManager* _mgr = nullptr;

  // Loads the code's texts into localeDictionary and shows them with that language's fonts.
  void LoadCurrent(const std::string& code);

  Dictionary localeDictionary;
  Dictionary defaultDictionary;
  uint64_t serial_ = 0;
};

// An argument of a text with placeholders: a whole number (in decimal) or a text.
class LocaleArg {
 public:
  template <std::integral T>
  LocaleArg(T value) : text_(std::to_string(value)) {}
  // Neither is a number to show; the call is a mistake.
  LocaleArg(bool) = delete;
  LocaleArg(char) = delete;
  LocaleArg(std::string_view text) : text_(text) {}
  LocaleArg(const char* text) : text_(text ? text : "") {}
  LocaleArg(const std::string& text) : text_(text) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The pattern with each {n} replaced by the n-th argument; a placeholder without an argument and
// every other brace stay as they are.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);
std::string FormatText(std::string_view pattern, std::initializer_list<LocaleArg> args);

// The current language's text of the key (LanguageManager::Instance()->GetLocaleString).
std::string GetLocaleString(std::string_view key);
// The text of the key with its placeholders filled: GetLocaleString(TASK_PLAY_ANY_GAME, 3).
template <typename Arg, typename... Args>
std::string GetLocaleString(std::string_view key, const Arg& first, const Args&... rest) {
  return FormatText(GetLocaleString(key), {LocaleArg(first), LocaleArg(rest)...});
}
