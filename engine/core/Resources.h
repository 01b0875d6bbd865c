#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace nk {

class GameObject;
class Transform;

// Builds a template's object tree under the given root (which is named after the path's last part).
using TemplateBuilder = std::function<void(GameObject& root)>;

// Templates by resource path, and text assets under the assets folder.
class Resources {
public:
    // The assets folder: $NK_ASSETS, else an "assets" folder beside the executable or its
    // parent, else the source tree's.
    static std::filesystem::path AssetsDir();
    static void SetAssetsDir(const std::filesystem::path& dir);

    static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    static bool HasTemplate(const std::string& path);
    static std::vector<std::string> TemplatePaths();

    // Builds the template; with inject, every Injectable component gets the engine's container
    // before its Awake. Throws naming the path when there is no such template.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr,
                                   std::optional<Vector3> position = std::nullopt, bool inject = true);

    // Reads assets/<relativePath>; throws naming the path when it is missing.
    static std::string LoadText(const std::string& relativePath);
    static bool TextExists(const std::string& relativePath);
    // Files directly inside an assets folder, sorted by name.
    static std::vector<std::string> ListAssets(const std::string& relativeFolder);
};

// Registers a template at static initialisation.
struct TemplateRegistration {
    TemplateRegistration(const std::string& path, TemplateBuilder builder) {
        Resources::RegisterTemplate(path, std::move(builder));
    }
};

}  // namespace nk
