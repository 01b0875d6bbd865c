#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nk {

class Engine;

// The night written as JSON lines, one event a line, with its game time in milliseconds since
// the night began first: {"t": 10000, "event": "boss_spawned", "boss": "Noki"}. One per engine
// (engine.Local<NightRecord>()); it writes only once opened (`nightkeep --record FILE`, or in
// memory for tests), so a call costs next to nothing otherwise.
//
// Anyone may write an event, from anywhere in the game:
//   NightRecord::Event("door_damaged", {{"room", 3}, {"damage", 40}, {"hp", 260}});
// Fields keep the order given. Game time only: never the wall clock.
class NightRecord {
public:
    using Fields = nlohmann::ordered_json;

    explicit NightRecord(Engine& engine);
    ~NightRecord();
    NightRecord(const NightRecord&) = delete;
    NightRecord& operator=(const NightRecord&) = delete;

    // Writes the record to the file (replacing it); false with a message when it cannot.
    bool Open(const std::string& file, std::string& error);
    // Keeps the lines in memory only (Lines()).
    void OpenInMemory();
    void Close();
    bool IsOpen() const { return _open; }

    // The night begins now: times count from here.
    void BeginNight();
    void Write(const std::string& event, const Fields& fields = Fields());
    // Every line written since it was opened (kept in memory too when opened in memory).
    const std::vector<std::string>& Lines() const { return _lines; }

    // The current engine's record, when one is open; else null.
    static NightRecord* Active();
    // Writes to the current engine's record when one is open; else does nothing.
    static void Event(const std::string& event, const Fields& fields = Fields());
    // Whether Event would write (to skip building costly fields).
    static bool Enabled() { return Active() != nullptr; }

    // One line as it is written (without the line end).
    static std::string Line(int64_t timeMs, const std::string& event, const Fields& fields);

private:
    Engine& _engine;
    std::ofstream _out;
    std::string _file;
    bool _open = false;
    bool _inMemory = false;
    bool _failed = false;
    int64_t _originMicros = 0;
    std::vector<std::string> _lines;
};

}  // namespace nk
