/*
 * Keeps a process-wide map from path to template builder, turns a path into an object tree, and
 * reads text files from one assets folder. Instantiate puts the creation of the root and the run
 * of its builder between the engine's BeginConstruction and EndConstruction, so nothing wakes
 * while the tree is half built. The file functions go through AssetPath, which checks the relative
 * path and joins it to the root that AssetsDir finds once and then keeps.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace nk {
namespace fs = std::filesystem;
namespace {
// Built on first use, so a TemplateRegistration in another source file can register during static
// initialisation, whatever order the files initialise in.
std::map<std::string, TemplateBuilder>& Templates() {
    static std::map<std::string, TemplateBuilder> templates;
    return templates;
}

fs::path& AssetsRoot() {
    static fs::path root;
    return root;
}

// Asset paths are ours, but keep them inside the assets folder all the same.
fs::path AssetPath(const std::string& relativePath) {
    // A NUL would end the name early and open another file.
    if (relativePath.find('\0') != std::string::npos) throw std::runtime_error("asset path holds a NUL byte");
    fs::path rel(relativePath);
    if (rel.is_absolute()) throw std::runtime_error(Str("asset path must be relative: \"", relativePath, "\""));
    // Compares whole path parts, so "a/../b" is refused while a name such as "a..b" passes.
    for (auto& part : rel)
        if (part == "..") throw std::runtime_error(Str("asset path leaves the assets folder: \"", relativePath, "\""));
    return Resources::AssetsDir() / rel;
}
}  // namespace

fs::path Resources::AssetsDir() {
    fs::path& root = AssetsRoot();
    // Empty means not chosen yet, so SetAssetsDir with an empty path makes the next call search
    // again.
    if (!root.empty()) return root;
    if (const char* env = std::getenv("NK_ASSETS"); env && *env) return root = env;
    // Beside the executable (an installed copy), else the source tree it was built from.
    std::error_code ec;
    fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec) {
        // For a binary in /opt/app/bin this tries /opt/app/bin/assets, then /opt/app/assets. A
        // candidate counts only if it holds a data folder.
        for (const auto& candidate : {exeDir / "assets", exeDir.parent_path() / "assets"})
            if (fs::is_directory(candidate / "data")) return root = candidate;
    }
    return root = NK_SOURCE_ASSETS;
}

void Resources::SetAssetsDir(const fs::path& dir) { AssetsRoot() = dir; }

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    // Registering a path again replaces its earlier builder.
    Templates()[path] = std::move(builder);
}

bool Resources::HasTemplate(const std::string& path) { return Templates().count(path) > 0; }

std::vector<std::string> Resources::TemplatePaths() {
    std::vector<std::string> paths;
    for (auto& [path, builder] : Templates()) paths.push_back(path);
    return paths;
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent, std::optional<Vector3> position,
                                   bool inject) {
    auto it = Templates().find(path);
    if (it == Templates().end()) throw std::runtime_error(Str("no template at path \"", path, "\""));
    auto& engine = Engine::Current();
    // The part after the last slash: "ui/Panel" gives "Panel", and a path without a slash is used
    // whole.
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    size_t mark = engine.BeginConstruction();
    GameObject* root = nullptr;
    try {
        root = engine.CreateObject(name, parent);
        // Set before the builder runs, so the builder already sees the root at its world position.
        if (position) root->transform().SetPosition(*position);
        it->second(*root);
    } catch (...) {
        // Mark first, so the half-built objects are never awoken.
        if (root) engine.Destroy(root);
        engine.EndConstruction(mark, false);
        throw;
    }
    engine.EndConstruction(mark, inject);
    return root;
}

std::string Resources::LoadText(const std::string& relativePath) {
    auto path = AssetPath(relativePath);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(Str("no text asset \"", relativePath, "\" (looked in ", path.string(), ")"));
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool Resources::TextExists(const std::string& relativePath) {
    try {
        return fs::is_regular_file(AssetPath(relativePath));
    } catch (const std::exception&) {
        // A path that AssetPath refuses reads as absent here, while LoadText throws for it.
        return false;
    }
}

std::vector<std::string> Resources::ListAssets(const std::string& relativeFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    auto dir = AssetPath(relativeFolder);
    // A missing folder only sets ec and gives an empty list; a refused path still throws.
    for (auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace nk
