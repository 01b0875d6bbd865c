/*
 * Sends each log line to stderr, to an optional file and to the registered listeners, in that
 * order. All settings, listeners and the error counter sit in one shared state built on first use,
 * so logging works even during static initialisation. LogCapture is itself a listener that stores
 * what it hears for as long as it lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace nk {
namespace {
struct LogState {
    std::ofstream file;
    bool echo = true;
    // Limits stderr only; the file and the listeners get every level. The comparison relies on
    // LogLevel being declared from least to most severe.
    LogLevel minimumStderr = LogLevel::Info;
    // Raised only through CountComponentError; writing an Error line leaves it alone.
    int componentErrors = 0;
    int nextListener = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    auto& state = State();
    if (state.echo && level >= state.minimumStderr) {
        std::cerr << Prefix(level) << message << '\n';
    }
    if (state.file.is_open()) {
        state.file << Prefix(level) << message << '\n';
        // Flushed per line so that the last messages are already handed to the system if the
        // process dies.
        state.file.flush();
    }
    // Copy: a listener may remove itself.
    auto listeners = state.listeners;
    // Because of the copy, a listener removed during this loop still gets the current line, and
    // one added during it starts with the next.
    for (auto& [id, listener] : listeners) listener(level, message);
}

void Log::SetFile(const std::string& path) {
    auto& state = State();
    // An ofstream that is already open refuses a second open, so the old file is closed first. If
    // the new one can't be opened, Write just skips the file.
    if (state.file.is_open()) state.file.close();
    if (!path.empty()) state.file.open(path, std::ios::app);
}

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }
void Log::SetMinimumStderrLevel(LogLevel level) { State().minimumStderr = level; }
int Log::ComponentErrorCount() { return State().componentErrors; }
void Log::CountComponentError() { ++State().componentErrors; }
void Log::ResetCounters() { State().componentErrors = 0; }

int Log::AddListener(Listener listener) {
    auto& state = State();
    int id = state.nextListener++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
    // The listener holds this object's address, which is why LogCapture can't be copied and must
    // unregister in its destructor.
    _id = Log::AddListener([this](LogLevel level, const std::string& line) { _lines.emplace_back(level, line); });
}
LogCapture::~LogCapture() { Log::RemoveListener(_id); }

bool LogCapture::Contains(const std::string& part) const {
    // Searches the bare messages, since listeners get them without the level prefix. A text split
    // over two lines is not found.
    for (auto& [level, line] : _lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& entry : _lines)
        if (entry.first == level) ++n;
    return n;
}

}  // namespace nk
