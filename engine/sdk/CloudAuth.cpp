/*
 * Gives the player an anonymous identity and keeps it in a session file, so that later runs find
 * the same user. The constructor restores the session, sign-in creates a user only when there is
 * none, and sign-out clears both memory and file. The held user is the source of truth: SaveUser
 * makes the file match it, so it is called after the user changes.
 */
#include "engine/sdk/CloudAuth.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace nk {
namespace {
using json = nlohmann::json;
constexpr int kUserIdLength = 28;
}  // namespace

CloudAuth::CloudAuth(Engine& engine) : _engine(engine) {
    LoadUser();
}

std::filesystem::path CloudAuth::FilePath() {
    return CloudStore::Folder() / FileName;
}

// Accepts 1 to 128 letters and digits. Ids made at sign-in have 28 and must pass this check, or
// LoadUser would refuse them in the next run.
bool CloudAuth::IsValidUserId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    return std::all_of(id.begin(), id.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); });
}

CloudSdkResult CloudAuth::Result() const {
    if (_result) return *_result;
    return CloudStore::ResultSetting("cloudAuth", CloudSdkResult::Success);
}

double CloudAuth::AnswerSeconds() const {
    return CloudStore::SecondsSetting("cloudAuthSeconds", 0.3, 60);
}

double CloudAuth::TimeoutSeconds() const {
    return CloudStore::SecondsSetting("cloudTimeoutSeconds", 10, 600);
}

void CloudAuth::LoadUser() {
    std::string error;
    auto bytes = CloudStore::Read(FilePath(), error);
    // With nothing read the player is simply signed out, with no warning.
    if (!bytes) return;
    json doc = json::parse(*bytes, nullptr, false);
    // The tests run in this order because text that fails to parse is not an object, and a field
    // must be present and a string before it is read.
    if (doc.is_object() && doc.contains("userId") && doc["userId"].is_string() &&
        IsValidUserId(doc["userId"].get<std::string>())) {
        CloudUser user;
        user.UserId = doc["userId"].get<std::string>();
        // Optional: a missing or wrongly typed name leaves it empty and the session still counts.
        if (doc.contains("displayName") && doc["displayName"].is_string())
            user.DisplayName = doc["displayName"].get<std::string>();
        _user = std::move(user);
        return;
    }
    // a damaged session only means signing in again
    Log::Warning(Str("Cloud sign-in: ", FilePath().string(), " holds no valid session; signed out",
                     error.empty() ? "" : " (" + error + ")"));
}

void CloudAuth::SaveUser() {
    const auto file = FilePath();
    std::string error;
    // No user means no file; a failure to remove it is ignored.
    if (!_user) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return;
    }
    json doc = json::object();
    doc["userId"] = _user->UserId;
    doc["displayName"] = _user->DisplayName;
    // If writing fails the player stays signed in for this run only.
    if (!CloudStore::WriteSafely(file, doc.dump(2) + "\n", error))
        Log::Warning(Str("Cloud sign-in: the session is not kept: ", error));
}

void CloudAuth::SignInAnonymouslyAsync(Owner owner, std::function<void(const SignInResult&)> done) {
    // The result and the delay are fixed at the call, not when the answer comes.
    const CloudSdkResult result = Result();
    const double seconds = result == CloudSdkResult::Timeout ? TimeoutSeconds() : AnswerSeconds();
    // never in the frame of the call: the back end answers from its own loop
    const int64_t due = _engine.UnscaledTimeMicros() + std::max<int64_t>(1, SecondsToMicros(seconds));
    // The timer belongs to this object's lifetime, not to the caller's owner. If the caller goes
    // first, the sign-in is still completed and saved, and only the callback is dropped.
    _engine.RealTimers().Schedule(_lifetime, due, [this, owner, result, done = std::move(done)] {
        SignInResult answer;
        switch (result) {
            case CloudSdkResult::Success: {
                // A player already signed in keeps the same id. The other results leave the user
                // and the file untouched.
                if (!_user) {
                    std::string id;
                    static constexpr char kAlphabet[] =
                        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
                    // sizeof counts the closing zero of the string: 63 - 1 gives 62, the number of
                    // letters and digits.
                    for (int i = 0; i < kUserIdLength; ++i)
                        id.push_back(kAlphabet[Random::Cosmetic().Next(0, static_cast<int>(sizeof kAlphabet) - 1)]);
                    _user = CloudUser{id, ""};
                    SaveUser();
                }
                answer.status = SignInResult::Status::Succeeded;
                answer.user = *_user;
                break;
            }
            case CloudSdkResult::Canceled:
                answer.status = SignInResult::Status::Canceled;
                break;
            case CloudSdkResult::Timeout:
                answer.status = SignInResult::Status::Failed;
                answer.error = TimeoutError;
                break;
            case CloudSdkResult::Failed:
                answer.status = SignInResult::Status::Failed;
                answer.error = NetworkError;
                break;
        }
        if (owner.Alive() && done) done(answer);
    });
}

void CloudAuth::SignOut() {
    if (!_user) return;
    // Cleared first, because SaveUser removes the file only when there is no user. The next
    // successful sign-in then makes a new id.
    _user.reset();
    SaveUser();
}

}  // namespace nk
