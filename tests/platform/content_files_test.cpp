// Malformed content gives one message naming the file and where in it things went wrong; the game
// still opens (with that file's content empty) so the runner can print the message and exit.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "platform_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Each test builds its own content directory in `dir`, so the shipped files are read but never
// changed.
class ContentFiles : public test::PlatformTest {
 protected:
  // A copy of the shipped content with one file replaced.
  std::string AssetsWith(const std::string& name, const std::string& text) {
    // All three files are copied on every call, overwriting what is there. A table-driven test can
    // therefore reuse one directory: the file broken by the previous row is restored before the
    // next is written.
    for (const char* file : {"catalogue.json", "levels.json", "settings.json"})
      fs::copy_file(fs::path(test::Assets()) / file, dir.File(file), fs::copy_options::overwrite_existing);
    dir.Write(name, text);
    return dir.Path();
  }
  test::ScratchDir dir;
};

TEST_F(ContentFiles, TheShippedContentLoadsCleanly) {
  // The capture starts before the platform opens, because content is loaded, and its problems
  // logged, during that call.
  engine::LogCapture log;
  Platform& platform = Platform::OpenInMemory(test::Assets());
  EXPECT_FALSE(platform.LoadError()) << *platform.LoadError();
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(platform.GameSettings().version, "0.1.0");
  EXPECT_FALSE(platform.GameSettings().storeLink.empty());
  EXPECT_EQ(platform.Purchasing().GetCatalogue().currentStore, "local");
}

TEST_F(ContentFiles, EachMistakeIsNamedByFileAndJsonPointer) {
  // A valid product, repeated three times in the first row. The message names index 1, the first
  // repeat, and the third copy adds no message of its own.
  const std::string product =
      R"({"id": "gun_range1", "category": "gun", "prices": [{"type": 1, "amount": 90}]})";
  // `message` is what follows the file's path and a colon. For a fault inside the document it
  // begins with a JSON pointer whose list indexes count from 0; for a wrong root or a syntax error
  // there is no pointer.
  struct Case {
    const char* file;
    std::string text;
    std::string message;
  };
  // Some rows hold more than one mistake and fix which is reported. The product without an id also
  // names a category that is not listed, but the missing field wins. 1e12 is read as a
  // floating-point number, hence the trailing .0 in its message. The stray comma is the 16th
  // character of the second line, counting the two spaces of indent.
  const Case cases[] = {
      {"catalogue.json",
       R"({"categories": [{"id": "gun"}], "products": [)" + product + "," + product + "," + product + "]}",
       "/products/1/id: expected a product id not used before (\"gun_range1\")"},
      {"catalogue.json",
       R"({"categories": [{"id": "gun"}], "products": [{"id": "x", "category": "gun", "prices": [{"type": 1, "amount": "90"}]}]})",
       "/products/0/prices/0/amount: expected an integer, found a string"},
      {"catalogue.json",
       R"({"categories": [{"id": "gun"}], "products": [{"id": "x", "category": "gun", "prices": [{"type": 1, "amount": 1e12}]}]})",
       "/products/0/prices/0/amount: expected an integer from -2147483648 to 2147483647, found "
       "1000000000000.0"},
      {"catalogue.json",
       R"({"categories": [{"id": "gun"}], "products": [{"id": "x", "category": "gun", "prices": [{"type": 1, "amount": -5}]}]})",
       "/products/0/prices/0/amount: expected an amount of 0 or more"},
      {"catalogue.json", R"({"categories": [{"id": "gun", "tilte": "Gun"}], "products": []})",
       "/categories/0/tilte: unknown field 'tilte' of Category"},
      {"catalogue.json",
       R"({"categories": [{"id": "gun"}], "products": [{"id": "x", "category": "tank", "prices": []}]})",
       "/products/0/category: expected the id of a category listed under /categories (\"tank\")"},
      {"catalogue.json",
       R"({"categories": [{"id": "gun", "stores": [{"store": "local", "active": 1}]}], "products": []})",
       "/categories/0/stores/0/active: expected true or false, found a number"},
      {"catalogue.json", R"({"categories": [], "products": [{"category": "gun"}]})",
       "/products/0/id: missing (required)"},
      {"catalogue.json", R"([])", "expected an object (Catalogue), found a list"},
      {"catalogue.json", "{\"categories\": [],\n  \"products\": [,]}",
       "is not valid JSON at line 2, column 16: syntax error while parsing value - unexpected ','; expected "
       "'[', "
       "'{', or a literal"},
      {"levels.json",
       R"({"groups": [{"name": "Level TD Config", "levels": [{"name": 1}]}], "screens": [], "firstUnlocked": "L"})",
       "/groups/0/levels/0/name: expected a string, found a number"},
      {"levels.json",
       R"({"groups": [{"name": "G", "levels": [{"name": "Level 01"}]}], "screens": [{"name": "Level 01"}], "firstUnlocked": "Level 01"})",
       "/screens/0/name: expected a name not used before (\"Level 01\")"},
      {"levels.json",
       R"({"groups": [{"name": "G", "levels": [{"name": "Level 01"}]}], "screens": [], "firstUnlocked": "Start"})",
       "/firstUnlocked: expected the name of a level of type \"level\" in a group (\"Start\")"},
      {"settings.json", R"({"purchases": {"provider": "maybe"}})",
       "/purchases/provider: expected \"approve\", \"decline\" or \"ask\""},
      {"settings.json", R"({"music": {"ClickBtn": {"volume": 1}}})",
       "/music/ClickBtn/sound: missing (required)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string assets = AssetsWith(c.file, c.text);
    engine::LogCapture log;
    Platform& platform = Platform::OpenInMemory(assets);
    // An assertion that stops the test, since the next lines dereference the optional.
    ASSERT_TRUE(platform.LoadError());
    EXPECT_EQ(*platform.LoadError(), dir.File(c.file) + ": " + c.message);
    // Exactly once: the capture is new for each row, so a message logged both by the loader and by
    // its caller would count 2.
    EXPECT_EQ(log.Count(*platform.LoadError()), 1);
    Platform::Close();
  }
}

TEST_F(ContentFiles, ValidationReportsEveryBadFileAndNothingForTheShippedOnes) {
  EXPECT_TRUE(ValidateContent(test::Assets()).empty());
  // Called for its side effect: it fills the directory and breaks the levels file, and the next
  // line breaks the settings too. The catalogue stays as shipped, so two errors are expected, not
  // three.
  AssetsWith("levels.json", "{");
  dir.Write("settings.json", R"({"version": 1})");
  const auto errors = ValidateContent(dir.Path());
  ASSERT_EQ(errors.size(), 2u);
  // The settings error comes first although that file was broken second, so the order is
  // ValidateContent's own and not that of the writes.
  EXPECT_EQ(errors[0], dir.File("settings.json") + ": /version: expected a string, found a number");
  // rfind with position 0 can match only at the very start, which makes this a prefix test. The
  // rest of the message is the JSON parser's wording and is left open.
  EXPECT_EQ(errors[1].rfind(dir.File("levels.json") + ": is not valid JSON at line 1", 0), 0u) << errors[1];
}

TEST_F(ContentFiles, AMissingFileIsNamedAndTheGameStillRunsWithoutItsContent) {
  const std::string assets = AssetsWith("settings.json", "{}");
  // Removed after AssetsWith, which has just copied it in along with the others.
  fs::remove(dir.File("catalogue.json"));
  Platform& platform = Platform::OpenInMemory(assets);
  ASSERT_TRUE(platform.LoadError());
  EXPECT_EQ(*platform.LoadError(), dir.File("catalogue.json") + ": cannot be read (missing or not a file)");
  std::vector<PurchaseEvent> events;
  platform.Purchasing().Subscribe([&](const PurchaseEvent& event) { events.push_back(event); });
  // With no catalogue this id is unknown. The purchase must still be answered, by one failure
  // event at the next pump, so a shop screen waiting for the outcome gets one.
  platform.Purchasing().Purchase("coin_pack1");
  platform.PumpCallbacks();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, PurchaseEventKind::PurchaseFailed);
}

}  // namespace
}  // namespace platform
