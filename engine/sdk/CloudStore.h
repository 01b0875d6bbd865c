#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace nk {

// What the stand-in cloud back end does with the next requests, from a setting: success (the
// default), failed (an error answer), canceled (sign-in only: the flow is cancelled), timeout (no
// answer, then a time-out error).
enum class CloudSdkResult { Success, Failed, Canceled, Timeout };

std::optional<CloudSdkResult> ParseCloudSdkResult(const std::string& text);

// The files the cloud stand-ins keep: one folder in the data folder, fixed file names.
class CloudStore {
public:
    static std::filesystem::path Folder();
    // The result a setting names; an unknown word is warned about once and `fallback` is used.
    static CloudSdkResult ResultSetting(const char* key, CloudSdkResult fallback);
    // Seconds from a setting, kept between 0 and `most`.
    static double SecondsSetting(const char* key, double fallback, double most);
    // Writes through a synced temporary file and a rename, so a crash leaves the old file or the
    // new one, never half of either. False with the reason in `error`.
    static bool WriteSafely(const std::filesystem::path& file, const std::string& bytes, std::string& error);
    // The whole file; nullopt when it does not exist. Throws nothing.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace nk
