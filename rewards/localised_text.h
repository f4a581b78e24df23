// Texts that follow the player's language: a listener on a text, or a new label with one.
#pragma once

#include "app/ui/kit.h"
#include "engine/text.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"

namespace localised {

// Keeps text in the current language under key from now on (nothing for a missing text).
inline void Follow(eng::Text* text, const char* key) {
  if (text) text->AddBehaviour<LanguageChangeListner>(key);
}

// A label showing key's text that follows the language.
inline eng::Text* Label(eng::Node* parent, const char* name, const char* key,
                        const ui::TextStyle& style, eng::Vec2 size, eng::Vec2 at) {
  eng::Text* text = ui::Label(parent, name, GetLocaleString(key), style, size, at);
  Follow(text, key);
  return text;
}

}  // namespace localised
