/*
 * Gathers the JSON files to check, loads each one by the route that fits its kind and collects the
 * errors as text. ValidateContent sends platform data to the platform's own validator and the rest
 * to CheckFile, which tells resources, templates and scenes apart. A file that loads and is no
 * resource then goes on to CheckLevel, so level problems are looked for only in content that
 * builds. RunValidate prints the outcome and turns it into an exit code.
 */
#include "app/validate/validator.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/validate/level_checks.h"
#include "engine/assets/assets.h"
#include "engine/assets/json_values.h"
#include "engine/assets/scene_builder.h"
#include "engine/harness/test_world.h"
#include "platform/platform.h"

namespace garrison {

namespace fs = std::filesystem;
using engine::Json;

namespace {

// A resource path ("Towers/Gun Tower 1") when the file lies in the assets' resources folder.
std::optional<std::string> ResourcePathOf(const fs::path& file) {
  std::error_code ec;
  fs::path resources = fs::weakly_canonical(fs::path(engine::Assets::Root()) / "resources", ec);
  fs::path canonical = fs::weakly_canonical(file, ec);
  auto rel = canonical.lexically_relative(resources);
  // A file outside the folder gives a relative path that climbs first, as in
  // "../scenes/Hill.json", and an empty one means the two paths have no relation.
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  rel.replace_extension();
  return rel.generic_string();
}

// The builder reports faults by throwing; this turns them into a result. References are resolved
// after the whole object is built, and the object itself is dropped on return.
engine::ContentResult<> CheckTemplateFile(const std::string& file, const Json& json) {
  try {
    engine::SceneBuilder builder(file);
    std::unique_ptr<engine::SceneObject> root = builder.BuildObject(json["object"], "/object");
    builder.ResolveReferences({root.get()}, true);
  } catch (const engine::ContentException& e) {
    return e.error;
  }
  return {};
}

// Each file in a fresh world, so one file's templates do not hide another's errors.
engine::ContentResult<> CheckFile(const fs::path& path) {
  const std::string file = path.string();
  engine::TestWorld world;
  if (auto resource = ResourcePathOf(path)) {
    if (engine::Assets::Load(*resource)) return {};
    auto error = engine::Assets::LastError();
    return error ? *error : engine::ContentError{file, "", "could not be loaded"};
  }
  engine::ContentResult<Json> json = engine::ReadJsonFile(file);
  if (!json) return json.Error();
  // A single "object" marks a template. Everything else is built as a scene, so a file of the
  // wrong shape gets its error from the scene loader.
  if (json.Value().is_object() && json.Value().contains("object"))
    return CheckTemplateFile(file, json.Value());
  std::vector<std::unique_ptr<engine::SceneObject>> roots;
  return engine::Assets::BuildSceneFile(file, roots);
}

// The platform packages read these three from the assets folder.
bool IsPlatformDataFile(const fs::path& path) {
  const std::string name = path.filename().string();
  return name == "levels.json" || name == "catalogue.json" || name == "settings.json";
}

void CheckPlatformData(const fs::path& dir, const std::string& only, ValidationReport& report) {
  // The platform validator checks the folder as a whole. When just catalogue.json was asked for,
  // its errors are picked out by the file name in their text; an empty `only` keeps them all.
  for (const std::string& error : platform::ValidateContent(dir.string())) {
    if (only.empty() || error.find(only) != std::string::npos) report.errors.push_back(error);
  }
}

void Collect(const fs::path& path, std::vector<fs::path>& out) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    for (auto& entry : fs::recursive_directory_iterator(path, ec)) {
      if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path());
    }
  } else {
    // A path that is not a folder is taken as it stands, whatever its extension and even if it
    // does not exist, so that checking it yields an error instead of silence.
    out.push_back(path);
  }
}

}  // namespace

ValidationReport ValidateContent(const std::vector<std::string>& paths) {
  ValidationReport report;
  std::vector<fs::path> files;
  const fs::path root = engine::Assets::Root();
  if (paths.empty()) {
    for (const char* folder : {"scenes", "resources"}) {
      std::error_code ec;
      if (fs::is_directory(root / folder, ec)) Collect(root / folder, files);
    }
  } else {
    for (const std::string& p : paths) Collect(p, files);
  }
  // Directory iteration has no fixed order; sorting makes the report the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    ++report.checked;
    if (IsPlatformDataFile(file)) {
      CheckPlatformData(file.parent_path(), file.filename().string(), report);
    } else if (engine::ContentResult<> checked = CheckFile(file); !checked) {
      report.errors.push_back(checked.Error().ToString());
    } else if (!ResourcePathOf(file)) {
      for (std::string& problem : CheckLevel(file.string())) report.errors.push_back(std::move(problem));
    }
  }
  if (paths.empty()) {
    // The three platform files lie in the root, outside the two folders walked above, so they are
    // counted and checked separately.
    report.checked += 3;
    CheckPlatformData(root, "", report);
  }
  return report;
}

int RunValidate(const std::vector<std::string>& paths, std::ostream& out) {
  ValidationReport report = ValidateContent(paths);
  for (const std::string& error : report.errors) out << error << '\n';
  out << report.checked << " files checked, " << report.errors.size() << " with errors" << std::endl;
  return report.errors.empty() ? 0 : 2;
}

}  // namespace garrison
