// Behaviour shared by both preference stores: round trips of every type, defaults for missing keys
// and for keys of another type, overwrites and deletions; the SQLite store also after reopening its
// file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/prefs_memory.h"
#include "engine/prefs_sqlite.h"
#include "tests/prefs/prefs_test_util.h"

namespace prefs_test {
namespace {

using eng::PrefValue;

// Make turns the first value into a memory store and the other two into SQLite stores. Those two
// differ only in Reader, which reopens the file for the last.
enum class Kind { Memory, Sqlite, SqliteReopened };

// Each test writes through store_, then calls Reader and checks through the reference it returns.
// References to the store taken before that call are invalid for SqliteReopened.
class StoreTest : public testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { store_ = Make(); }

  std::unique_ptr<eng::PreferenceStore> Make() {
    if (GetParam() == Kind::Memory) return std::make_unique<eng::MemoryPreferenceStore>();
    // The fixed name within dir_ is what makes a second call open the same data.
    return std::make_unique<eng::SqlitePreferenceStore>(dir_ / "prefs.db");
  }

  // What the next reader sees: the same store, or a new process's store over the same file.
  eng::PreferenceStore& Reader() {
    if (GetParam() == Kind::SqliteReopened) {
      // Closes the old store before the new one opens the file. Assigning Make() directly would
      // build the new store first and have both open at once.
      store_.reset();
      store_ = Make();
    }
    return *store_;
  }

  // Members are destroyed in reverse order, so the store closes its file before the folder is
  // removed.
  TempDir dir_;
  std::unique_ptr<eng::PreferenceStore> store_;
};

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest,
                         testing::Values(Kind::Memory, Kind::Sqlite, Kind::SqliteReopened),
                         [](const auto& info) {
                           switch (info.param) {
                             case Kind::Memory:
                               return "Memory";
                             case Kind::Sqlite:
                               return "Sqlite";
                             // The last kind is handled as the default so that every path returns
                             // a name.
                             default:
                               return "SqliteReopened";
                           }
                         });

// Plain equality is wrong for two floats tested here: NaN never equals itself, and -0.0f equals
// 0.0f. NaN therefore matches any NaN, whatever its payload, and other floats must agree in sign
// and value.
bool SameBits(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) {
    // Cannot throw, since the equal indexes show that b holds a float too.
    const float g = std::get<float>(b);
    return std::isnan(*f) ? std::isnan(g) : std::signbit(*f) == std::signbit(g) && *f == g;
  }
  return a == b;
}

TEST_P(StoreTest, RoundTripsEveryTypeAndEdgeValue) {
  using namespace std::string_literals;
  // The s suffix keeps the full length of literals with an embedded nul: "a\0b"s has 3 characters,
  // while a plain literal would end after the first. The empty key and the key with a nul check
  // that keys are treated the same way as values.
  const std::vector<std::pair<std::string, PrefValue>> cases = {
      {"int zero", int32_t{0}},
      {"int min", std::numeric_limits<int32_t>::min()},
      {"int max", std::numeric_limits<int32_t>::max()},
      {"int -1", int32_t{-1}},
      {"float", 1.25f},
      {"float negative zero", -0.0f},
      {"float denormal", std::numeric_limits<float>::denorm_min()},
      {"float max", std::numeric_limits<float>::max()},
      {"float lowest", std::numeric_limits<float>::lowest()},
      {"float inf", std::numeric_limits<float>::infinity()},
      {"float -inf", -std::numeric_limits<float>::infinity()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"string empty", ""s},
      {"string list", "12,5,-3,0"s},
      {"string unicode", "عربي 中文 ñ"s},
      {"string with nul", "a\0b"s},
      {"string long", std::string(200000, 'x')},
      {"", "empty key"s},
      {"key\0with nul"s, int32_t{5}},
      {"KEY_ÜNICODE_中", 2.5f},
  };
  for (const auto& [key, value] : cases) {
    // The visitor picks the setter from the type the variant holds. The key is captured by an
    // initialiser because C++17 lambdas cannot capture a structured binding directly.
    std::visit(
        [&, &key = key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) {
            store_->SetInt(key, v);
          } else if constexpr (std::is_same_v<T, float>) {
            store_->SetFloat(key, v);
          } else {
            store_->SetString(key, v);
          }
        },
        value);
  }
  // Reading starts only after all writes, so a key that clobbers another, such as one cut off at
  // its nul, would show up.
  eng::PreferenceStore& reader = Reader();
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(reader.HasKey(key));
    const std::optional<PrefValue> got = reader.Get(key);
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(SameBits(*got, value)) << Show(*got) << " != " << Show(value);
    if (const auto* i = std::get_if<int32_t>(&value)) {
      // No case stores 77, nor "d" below, so a typed getter that fell back to its default would be
      // noticed.
      EXPECT_EQ(reader.GetInt(key, 77), *i);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
      EXPECT_EQ(reader.GetString(key, "d"), *s);
    }
  }
  EXPECT_EQ(reader.PendingWrites(), 0u);
}

TEST_P(StoreTest, MissingKeysAndKeysOfAnotherTypeReadTheDefault) {
  store_->SetInt("an int", 4);
  store_->SetFloat("a float", 0.5f);
  store_->SetString("a string", "7");
  eng::PreferenceStore& reader = Reader();

  EXPECT_FALSE(reader.HasKey("missing"));
  EXPECT_FALSE(reader.Get("missing").has_value());
  EXPECT_EQ(reader.GetInt("missing", 300), 300);
  EXPECT_EQ(reader.GetFloat("missing", -1.f), -1.f);
  EXPECT_EQ(reader.GetString("missing", "0"), "0");
  EXPECT_FALSE(reader.HasKey("An int")) << "keys are case-sensitive";

  // No conversion takes place between types: the int 4 reads as the default 9.f, 0.5f does not
  // become 0, and the text "7" does not become the int 7.
  EXPECT_EQ(reader.GetFloat("an int", 9.f), 9.f);
  EXPECT_EQ(reader.GetString("an int", "d"), "d");
  EXPECT_EQ(reader.GetInt("a float", 9), 9);
  EXPECT_EQ(reader.GetString("a float", "d"), "d");
  EXPECT_EQ(reader.GetInt("a string", 9), 9);
  EXPECT_EQ(reader.GetFloat("a string", 9.f), 9.f);
}

TEST_P(StoreTest, OverwritesReplaceValueAndTypeAndDeletionsRemove) {
  store_->SetInt("k", 1);
  store_->SetInt("k", 2);
  store_->SetString("retyped", "text");
  // Changing the type must replace the old entry. If the string stayed beside the float, the
  // GetString check below would return "text".
  store_->SetFloat("retyped", 3.5f);
  store_->SetInt("gone", 1);
  store_->DeleteKey("gone");
  // Deleting an absent key must neither fail nor create it.
  store_->DeleteKey("never there");
  store_->SetInt("back", 1);
  // The key is deleted and then written with another type, so a leftover deletion mark or the old
  // int would break the last check.
  store_->DeleteKey("back");
  store_->SetString("back", "again");
  eng::PreferenceStore& reader = Reader();

  EXPECT_EQ(reader.GetInt("k", 0), 2);
  EXPECT_EQ(reader.GetFloat("retyped", 0.f), 3.5f);
  EXPECT_EQ(reader.GetString("retyped", "d"), "d");
  EXPECT_FALSE(reader.HasKey("gone"));
  EXPECT_EQ(reader.GetInt("gone", 8), 8);
  EXPECT_FALSE(reader.HasKey("never there"));
  EXPECT_EQ(reader.GetString("back", ""), "again");
}

}  // namespace
}  // namespace prefs_test
