// A small JSON writer for the driver's answers and the analytics log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

std::string JsonQuote(std::string_view s);

// Builds one JSON object; values are appended in call order.
class JsonObject {
 public:
  JsonObject& Add(std::string_view key, std::string_view value);
  JsonObject& Add(std::string_view key, const char* value) {
    return Add(key, std::string_view(value));
  }
  JsonObject& Add(std::string_view key, const std::string& value) {
    return Add(key, std::string_view(value));
  }
  JsonObject& Add(std::string_view key, bool value);
  JsonObject& Add(std::string_view key, int value) { return Add(key, static_cast<int64_t>(value)); }
  JsonObject& Add(std::string_view key, int64_t value);
  JsonObject& Add(std::string_view key, double value);
  JsonObject& Add(std::string_view key, float value) {
    return Add(key, static_cast<double>(value));
  }
  JsonObject& Add(std::string_view key, const std::vector<int>& values);
  JsonObject& AddNull(std::string_view key);
  // value must already be valid JSON.
  JsonObject& AddRaw(std::string_view key, std::string_view json);
  std::string str() const { return "{" + body_ + "}"; }
  bool empty() const { return body_.empty(); }

 private:
  void Key(std::string_view key);
  std::string body_;
};

std::string JsonNumber(double v);
std::string JsonArray(const std::vector<std::string>& jsonValues);
std::string JsonStringArray(const std::vector<std::string>& values);

}  // namespace eng
