// Locale files, the current-language and English texts, and the language change.
#include "services/language_manager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/app_texts.h"
#include "engine/engine.h"
#include "engine/fonts.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "services/language_config.h"
#include "services/text_keys.h"

namespace {

// Tells managers apart, so a label never unsubscribes from a later manager by an old id.
uint64_t gSerials = 0;

// This initialiser runs at program start for its side effect alone. After a reset no manager is
// left to set the fonts, so the hook also puts the renderer back to English.
[[maybe_unused]] const bool kLanguageManagerResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] {
    LanguageManager::ResetStatics();
    eng::Fonts::SetLanguage(LanguageManager::DEFAULT_LAN_KEY);
  });
  return true;
}();

// The app core's own texts come from the locale files too.
[[maybe_unused]] const bool kAppTextsInstalled = [] {
  // Each entry is a lambda, so the text is looked up when it is needed. It follows a later
  // language change, and installing it here does not create the manager during static
  // initialisation.
  AppTexts& texts = AppTexts::Installed();
  texts.exitHint = [] { return GetLocaleString(TextKeys::TOAST_PRESS_AGAIN_TO_EXIT); };
  texts.shareSubject = [] { return GetLocaleString(TextKeys::APP_TITLE); };
  texts.shareChooserTitle = [] { return GetLocaleString(TextKeys::SHARE_CHOOSER_TITLE); };
  texts.shareText = [](int level) { return GetLocaleString(TextKeys::SHARE_TEXT, level); };
  texts.savingFailed = [] { return GetLocaleString(TextKeys::TOAST_SAVING_FAILED); };
  texts.savingWorks = [] { return GetLocaleString(TextKeys::TOAST_SAVING_WORKS); };
  return true;
}();

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Strips all quotes at both ends, not just one pair: ""a"" gives a. A value of two quotes alone
// becomes empty.
std::string_view TrimQuotes(std::string_view s) {
  while (!s.empty() && s.front() == '"') s.remove_prefix(1);
  while (!s.empty() && s.back() == '"') s.remove_suffix(1);
  return s;
}

// A line of a file cannot hold a line break, so values write it as \n.
std::string Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Both characters of an escape are consumed together, so a doubled backslash followed by n
    // gives a backslash and the letter n, not a line break. A backslash before another character,
    // or at the end, stays as written.
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
      out += s[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The pieces of the line between '=' signs, empty ones dropped; only the first two matter.
std::vector<std::string_view> SplitAtEquals(std::string_view line) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  // The bound is <= because start equals the size after a trailing '='. For "k=" the second round
  // sees an empty piece, drops it and stops, leaving one piece. "a==b=c" gives a and b.
  while (start <= line.size() && pieces.size() < 2) {
    size_t eq = line.find('=', start);
    std::string_view piece = line.substr(start, eq == std::string_view::npos ? eq : eq - start);
    if (!piece.empty()) pieces.push_back(piece);
    if (eq == std::string_view::npos) break;
    start = eq + 1;
  }
  return pieces;
}

// Codes are folder names such as "en" or "zh-hans"; anything else (a damaged store) has no file.
bool IsPlainCode(std::string_view code) {
  // Neither '/' nor '.' passes, so the code can only name one folder directly under Locales. The
  // cast is needed because isalnum is undefined for negative char values.
  return !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
  });
}

std::optional<std::string> ReadLocaleFile(std::string_view code) {
  if (!IsPlainCode(code)) return std::nullopt;
  return eng::Engine::Get().resources().ReadText("Locales/" + std::string(code) + "/" +
                                                 LanguageManager::FILE_NAME);
}

// The code's texts, or English ones; `read` receives the code whose file was read.
LanguageManager::Dictionary LoadLocale(std::string_view lanKey, std::string* read) {
  std::string code = lanKey.empty() ? LanguageManager::DEFAULT_LAN_KEY : std::string(lanKey);
  auto text = ReadLocaleFile(code);
  if (!text && code != LanguageManager::DEFAULT_LAN_KEY) {
    eng::log::WarnOnce("locale-fallback:" + code,
                       "no texts for language \"" + code + "\"; English texts are shown");
    // The code is replaced before it is handed out through `read`, so the caller learns which
    // language the texts are really in. If English is missing too, it still receives "en" along
    // with an empty map.
    code = LanguageManager::DEFAULT_LAN_KEY;
    text = ReadLocaleFile(code);
  }
  if (read) *read = code;
  if (!text) {
    eng::log::WarnOnce("locale-missing", "no English locale file; texts show their keys");
    return {};
  }
  return LanguageManager::ParseLocale(*text);
}

}  // namespace

int LanguageChangedEvent::Subscribe(LanguageChanged handler) {
  // Ids only grow and are not reused within an event, and the map iterates by id, which gives the
  // order of subscription.
  handlers_.emplace(nextId_, std::move(handler));
  return nextId_++;
}

void LanguageChangedEvent::Unsubscribe(int id) {
  handlers_.erase(id);
}

void LanguageChangedEvent::Raise(const std::string& lanKey) {
  // Handlers may come and go meanwhile: walk the ids present now, skipping those removed since.
  std::vector<int> ids;
  ids.reserve(handlers_.size());
  for (const auto& [id, handler] : handlers_) ids.push_back(id);
  for (int id : ids) {
    // Looked up afresh for each id, since an earlier handler may have erased this one. Handlers
    // added during the walk are not in ids and wait for the next Raise.
    auto it = handlers_.find(id);
    if (it == handlers_.end()) continue;
    LanguageChanged handler = it->second;  // a copy: the handler may unsubscribe itself
    handler(lanKey);
  }
}

LanguageManager* LanguageManager::Instance() {
  // The function returns _mgr, not the new behaviour, so it counts on Awake having claimed _mgr by
  // the time AddBehaviour returns.
  if (!_mgr) {
    auto* node = eng::Node::New(eng::Engine::Get().scenes().persistentRoot(), "LanguageManager");
    node->AddBehaviour<LanguageManager>();
  }
  return _mgr;
}

void LanguageManager::ResetStatics() {
  _mgr = nullptr;
}

void LanguageManager::Awake() {
  // An object that fails the claim leaves before taking a serial or reading files.
  if (!eng::ClaimPersistent(this, _mgr)) return;
  serial_ = ++gSerials;
  defaultDictionary = LoadLocale(DEFAULT_LAN_KEY, nullptr);
  // The first launch speaks the system's language when it is one of ours; the stored choice holds
  // from then on, whatever the system says later.
  auto& prefs = eng::Engine::Get().prefs();
  // SetLanguage only writes the store. LoadCurrent below then reads the choice back, so a first
  // launch and later ones take the same path, and no change event is raised.
  if (!prefs.HasKey(PREF_KEY_LAN))
    SetLanguage(LanguageConfig::FromLocales(eng::Engine::Get().device().PreferredLocales()));
  LoadCurrent(GetCurrentLanguage());
}

LanguageManager::~LanguageManager() {
  // The comparison keeps a rejected second copy from clearing the pointer to the manager in use.
  if (_mgr == this) _mgr = nullptr;
}

void LanguageManager::OnDestroy() {
  if (_mgr == this) _mgr = nullptr;
}

std::string LanguageManager::GetCurrentLanguage() const {
  std::string code = eng::Engine::Get().prefs().GetString(PREF_KEY_LAN, DEFAULT_LAN_KEY);
  return code.empty() ? DEFAULT_LAN_KEY : code;
}

std::string LanguageManager::GetLocaleString(std::string_view key) const {
  std::string k(key);
  // Presence decides, not content: a key stored with an empty text returns that empty text and
  // does not fall back to English.
  if (auto it = localeDictionary.find(k); it != localeDictionary.end()) return it->second;
  if (auto it = defaultDictionary.find(k); it != defaultDictionary.end()) return it->second;
  return MISSING_TEXT_PREFIX + k;
}

void LanguageManager::ChangeLanguage(std::string_view lanKey) {
  std::string code = lanKey.empty() ? DEFAULT_LAN_KEY : std::string(lanKey);
  SetLanguage(code);
  LoadCurrent(code);
  // Raised last, so handlers that look up texts already get the new ones. They receive the
  // requested code, even when its file was missing and English was loaded instead.
  OnLanguateChangedEvent.Raise(code);
}

void LanguageManager::SetLanguage(std::string_view lan) {
  eng::Engine::Get().prefs().SetString(PREF_KEY_LAN, lan);
}

void LanguageManager::LoadCurrent(const std::string& code) {
  std::string read;
  localeDictionary = LoadLocale(code, &read);
  // Uses the code that was read, not the one requested, so after a fallback the fonts match the
  // English texts on screen.
  eng::Fonts::SetLanguage(LanguageConfig::RendererLanguage(read));
}

LanguageManager::Dictionary LanguageManager::LoadLanguageAsDic(std::string_view lanKey) {
  return LoadLocale(lanKey, nullptr);
}

LanguageManager::Dictionary LanguageManager::ParseLocale(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  // Left in place, the byte order mark would become part of the first key, which would then never
  // be found.
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  Dictionary dic;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // A CR LF pair counts as one break: in "a=1\r\nb=2" end is 3 and pos becomes 5. On a last line
    // without a break, pos passes the size and ends the loop.
    pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    auto pieces = SplitAtEquals(line);
    if (pieces.size() < 2) continue;
    std::string_view key = TrimSpace(pieces[0]);
    std::string_view value = TrimSpace(pieces[1]);
    // A value written as two quotes is not empty yet at this point, so it passes and is stored as
    // an empty text.
    if (key.empty() || value.empty()) continue;
    std::string k(key);
    if (dic.contains(k)) {
      eng::log::WarnOnce("locale-repeat:" + k, "locale: repeated key " + k + " ignored");
      continue;
    }
    // Spaces were trimmed before the quotes, so those inside the quotes survive. Unescaping comes
    // last.
    dic.emplace(std::move(k), Unescape(TrimQuotes(value)));
  }
  return dic;
}

std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      size_t j = i + 1;
      size_t index = 0;
      // Reads at most three digits, which keeps index at 999 or below. "{1000}" therefore finds a
      // digit where '}' should be and stays as text.
      while (j < pattern.size() && j - i <= 3 &&
             std::isdigit(static_cast<unsigned char>(pattern[j])))
        index = index * 10 + static_cast<size_t>(pattern[j++] - '0');
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
        // The argument goes straight to the output and is not scanned again, so a "{0}" inside an
        // argument is not replaced.
        out += args[index];
        i = j + 1;
        continue;
      }
    }
    out += pattern[i++];
  }
  return out;
}

std::string FormatText(std::string_view pattern, std::initializer_list<LocaleArg> args) {
  std::vector<std::string> texts;
  texts.reserve(args.size());
  for (const LocaleArg& a : args) texts.push_back(a.text());
  return FormatText(pattern, texts);
}

std::string GetLocaleString(std::string_view key) {
  return LanguageManager::Instance()->GetLocaleString(key);
}
