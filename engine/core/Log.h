#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace nk {

enum class LogLevel { Info, Warning, Error };

// The engine's log: stderr and a log file in the data folder. Tests may listen to it.
class Log {
public:
    static void Info(const std::string& message) { Write(LogLevel::Info, message); }
    static void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
    static void Error(const std::string& message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, const std::string& message);

    // Opens (appends to) a log file; an empty path closes it.
    static void SetFile(const std::string& path);
    static void SetEchoToStderr(bool echo);
    static void SetMinimumStderrLevel(LogLevel level);

    // Errors raised from a component callback or event handler; the driver exits 3 on these.
    static int ComponentErrorCount();
    static void CountComponentError();
    static void ResetCounters();

    using Listener = std::function<void(LogLevel, const std::string&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Builds a string from streamable parts: Str("room ", 4, " of ", n).
template <typename... Args>
std::string Str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

// Keeps every log line while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return _lines; }
    bool Contains(const std::string& part) const;
    int Count(LogLevel level) const;

private:
    int _id;
    std::vector<std::pair<LogLevel, std::string>> _lines;
};

}  // namespace nk
