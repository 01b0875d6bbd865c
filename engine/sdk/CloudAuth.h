#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Owner.h"
#include "engine/sdk/CloudStore.h"

namespace nk {

class Engine;

struct CloudUser {
    std::string UserId;
    std::string DisplayName;  // empty for an anonymous user
};

struct SignInResult {
    enum class Status { Succeeded, Failed, Canceled };
    Status status = Status::Failed;
    CloudUser user;
    std::string error;
};

// The cloud back end's sign-in, stood in for: anonymous sign-in, the current user, sign-out. The
// signed-in user is kept in <data>/cloud/auth.json so it outlives the run, as the back end's own
// session would. What a sign-in does comes from the setting "cloudAuth" ($NK_CLOUD_AUTH: success,
// failed, canceled, timeout). Completions come on the main thread in a later frame (real time)
// and are dropped when their owner or the SDK is gone. Nothing leaves the machine. One per
// engine: engine.Local<CloudAuth>().
class CloudAuth {
public:
    static constexpr const char* FileName = "auth.json";
    static constexpr const char* TimeoutError = "The operation timed out.";
    static constexpr const char* NetworkError = "A network error has occurred.";

    explicit CloudAuth(Engine& engine);
    CloudAuth(const CloudAuth&) = delete;
    CloudAuth& operator=(const CloudAuth&) = delete;

    const std::optional<CloudUser>& CurrentUser() const { return _user; }
    void SignInAnonymouslyAsync(Owner owner, std::function<void(const SignInResult&)> done);
    void SignOut();

    // Later sign-ins: the setting unless a test set one (nullopt: the setting again).
    void SetResult(std::optional<CloudSdkResult> result) { _result = result; }
    CloudSdkResult Result() const;
    double AnswerSeconds() const;
    double TimeoutSeconds() const;

    static std::filesystem::path FilePath();
    // A user id as the back end hands them out: 1 to 128 letters and digits.
    static bool IsValidUserId(const std::string& id);

private:
    void LoadUser();
    void SaveUser();

    Engine& _engine;
    Lifetime _lifetime;
    std::optional<CloudSdkResult> _result;
    std::optional<CloudUser> _user;
};

}  // namespace nk
