/*
 * Runs the content validator over the game's own files and over small JSON trees written to the
 * temp directory. RunValidate returns an exit code and writes its report to a stream, so the tests
 * check both the number and the text. Each reported error is expected as the file's path, then the
 * JSON path of the faulty value. The temp trees are removed before and after use, since leftover
 * files would change what is found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/validate/validator.h"
#include "engine/assets/assets.h"

namespace garrison {

namespace fs = std::filesystem;

TEST(Validator, TheShippedContentIsSound) {
  ValidationReport report = ValidateContent({});
  // Without this, a run that found no files at all would pass with an empty error list.
  EXPECT_GT(report.checked, 0);
  EXPECT_TRUE(report.errors.empty()) << ::testing::PrintToString(report.errors);
}

TEST(Validator, ReportsEveryBadFileWithItsLocationAndExitsTwo) {
  fs::path dir = fs::path(::testing::TempDir()) / "garrison_validate";
  fs::remove_all(dir);
  fs::create_directories(dir / "nested");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before the validator reads it.
  std::ofstream(dir / "good.json")
      << R"({"objects": [{"name": "A", "components": [{"class": "DemoSpinner"}]}]})";
  // The fault sits in the second object, so the expected path has to count from zero:
  // /objects/1/components/0/interval.
  std::ofstream(dir / "wrong_type.json")
      << R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"class": "DemoTicker", "interval": true}]}]})";
  std::ofstream(dir / "nested" / "template.json")
      << R"({"object": {"name": "T", "children": [{"name": "C", "layer": 40}]}})";
  std::ofstream(dir / "not_json.json") << "{";
  std::ostringstream out;
  EXPECT_EQ(RunValidate({dir.string()}, out), 2);
  std::string text = out.str();
  EXPECT_NE(
      text.find((dir / "wrong_type.json").string() + ": /objects/1/components/0/interval: expected a number"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find((dir / "nested" / "template.json").string() + ": /object/children/0/layer"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find((dir / "not_json.json").string() + ": is not valid JSON"), std::string::npos) << text;
  EXPECT_EQ(text.find("good.json"), std::string::npos) << text;
  // good.json is counted among the four but is not named in the report.
  EXPECT_NE(text.find("4 files checked, 3 with errors"), std::string::npos) << text;
  fs::remove_all(dir);
}

TEST(Validator, ASelfIncludingTemplateIsReportedNotACrash) {
  fs::path dir = fs::path(::testing::TempDir()) / "garrison_validate_loops";
  fs::remove_all(dir);
  fs::create_directories(dir / "resources" / "Loops");
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "resources" / "Loops" / "A.json")
      << R"({"object": {"children": [{"template": "Loops/B"}]}})";
  std::ofstream(dir / "resources" / "Loops" / "B.json") << R"({"object": {"template": "Loops/A"}})";
  std::ofstream(dir / "scenes" / "Uses.json") << R"({"objects": [{"template": "Loops/A"}]})";
  // The asset root is shared by the whole process, so it is put back right after the run;
  // otherwise later tests would look in this temp tree.
  const std::string saved = engine::Assets::Root();
  engine::Assets::SetRoot(dir.string());
  std::ostringstream out;
  EXPECT_EQ(RunValidate({}, out), 2);
  engine::Assets::SetRoot(saved);
  const std::string text = out.str();
  // A has B as a child and B is built on A, so the chain closes in B.json, and the error is placed
  // there with the full chain.
  EXPECT_NE(
      text.find("B.json: /object/template: template 'Loops/A' includes itself: 'Loops/A' -> 'Loops/B' -> "
                "'Loops/A'"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find((dir / "scenes" / "Uses.json").string() + ": /objects/0/template"), std::string::npos)
      << text;
  fs::remove_all(dir);
}

}  // namespace garrison
