#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/IHttpClient.h"
#include "game/online/TypeBalance.h"
#include "support/ScopedEnv.h"

namespace nk {

// The sheet ids of assets/data/settings.json.
inline std::string SheetId(TypeBalance type) {
    return std::to_string(static_cast<int>(type));
}

// A spreadsheet server on the other side of a fake HTTP client: each sheet answers with what the
// test set (no answer set: a connection error); a held sheet keeps its request open until
// released, as a slow network would.
class SheetServer final : public IHttpClient {
public:
    std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds) override {
        urls.push_back(url);
        timeouts.push_back(timeoutSeconds);
        auto request = std::make_shared<HttpRequest>();
        const std::string gid = GidOf(url);
        if (_held.count(gid))
            _pending.emplace_back(gid, request);
        else
            request->Complete(AnswerOf(gid));
        return request;
    }

    void Answer(TypeBalance type, std::string body) {
        HttpResponse response;
        response.result = HttpResponse::Result::Success;
        response.status = 200;
        response.body = std::move(body);
        _answers[SheetId(type)] = response;
    }
    void Respond(TypeBalance type, HttpResponse response) { _answers[SheetId(type)] = std::move(response); }
    // Every normal table answered with its built-in text.
    void AnswerBuiltIn() {
        Answer(TypeBalance::ConditionsBuilding, Resources::LoadText("tables/ConditionsBuilding.csv"));
        Answer(TypeBalance::BuildingUpgradePrices, Resources::LoadText("tables/BuildingUpgradePrices.csv"));
        Answer(TypeBalance::BuildingUpgradeValue, Resources::LoadText("tables/BuildingUpgradeValue.csv"));
        Answer(TypeBalance::LevelsBoss, Resources::LoadText("tables/LevelsBoss.csv"));
        Answer(TypeBalance::NightBalance, Resources::LoadText("tables/NightBalance.csv"));
        Answer(TypeBalance::OtherBalance, Resources::LoadText("tables/OtherBalance.csv"));
    }
    void Hold(TypeBalance type) { _held.insert(SheetId(type)); }
    // Answers the held requests of that sheet with its answer now.
    void Release(TypeBalance type) {
        const std::string gid = SheetId(type);
        _held.erase(gid);
        std::erase_if(_pending, [&](auto& pending) {
            if (pending.first != gid) return false;
            pending.second->Complete(AnswerOf(gid));
            return true;
        });
    }
    int Requests(TypeBalance type) const {
        int n = 0;
        for (const auto& url : urls) n += GidOf(url) == SheetId(type);
        return n;
    }

    std::vector<std::string> urls;
    std::vector<double> timeouts;

private:
    static std::string GidOf(const std::string& url) {
        const auto at = url.find("gid=");
        if (at == std::string::npos) return "";
        const auto end = url.find('&', at);
        return url.substr(at + 4, end == std::string::npos ? std::string::npos : end - at - 4);
    }
    HttpResponse AnswerOf(const std::string& gid) const {
        if (auto it = _answers.find(gid); it != _answers.end()) return it->second;
        HttpResponse response;
        response.result = HttpResponse::Result::NetworkError;
        response.error = "could not connect";
        return response;
    }

    std::map<std::string, HttpResponse> _answers;
    std::set<std::string> _held;
    std::vector<std::pair<std::string, std::shared_ptr<HttpRequest>>> _pending;
};

// Remote tables set up for the test's life, at a document address of our own.
class RemoteTables {
public:
    static constexpr const char* kDocument = "https://sheets.nightkeep.invalid/d/balance";
    explicit RemoteTables(const char* document = kDocument)
        : _document("NK_BALANCE_TABLES_DOCUMENT", document) {}

private:
    ScopedEnv _document;
};

// Error lines of the engine's log while it lives.
class ErrorLines {
public:
    ErrorLines() {
        _id = Log::AddListener([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Error) lines.push_back(message);
        });
    }
    ~ErrorLines() { Log::RemoveListener(_id); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    std::vector<std::string> lines;

private:
    int _id = 0;
};

// A table text with one line replaced (line numbers from 0).
inline std::string WithLine(const std::string& text, size_t line, const std::string& replacement) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece)) lines.push_back(piece);
    lines.at(line) = replacement;
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace nk
