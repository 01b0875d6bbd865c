/*
 * Formats events as JSON lines and sends them to a file or to memory. Event finds the current
 * engine's open record and passes the event to Write, which stamps it with the time since the
 * origin and has Line build the text. The origin is set on opening and again by BeginNight, so
 * events written between the two count from the opening.
 */
#include "game/match/NightRecord.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace nk {

NightRecord::NightRecord(Engine& engine) : _engine(engine) {}

NightRecord::~NightRecord() {
    Close();
}

bool NightRecord::Open(const std::string& file, std::string& error) {
    // The earlier record is closed first, as a stream that is still open cannot open another file.
    // If the new file then fails, no record is open at all.
    Close();
    // Binary mode keeps each line end a single '\n' on every platform.
    _out.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!_out) {
        error = "cannot write the record to \"" + file + "\"";
        return false;
    }
    _file = file;
    _open = true;
    _inMemory = false;
    _failed = false;
    _lines.clear();
    _originMicros = _engine.TimeMicros();
    return true;
}

void NightRecord::OpenInMemory() {
    Close();
    _open = true;
    _inMemory = true;
    _lines.clear();
    _originMicros = _engine.TimeMicros();
}

void NightRecord::Close() {
    // Only the stream and the open flag change; lines kept in memory can still be read after
    // closing.
    if (_out.is_open()) _out.close();
    _open = false;
}

void NightRecord::BeginNight() {
    _originMicros = _engine.TimeMicros();
}

namespace {
// Names and texts from the game are plain; anything odd is replaced rather than thrown on.
std::string Scalar(const NightRecord::Fields& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// One line with a space after each comma and colon, as people read and write it:
// {"t": 10000, "event": "boss_spawned", "boss": "Noki"}.
void Append(std::string& out, const NightRecord::Fields& value) {
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first) out += ", ";
            first = false;
            // The key goes through Scalar too, which quotes and escapes it like any other string.
            out += Scalar(NightRecord::Fields(key));
            out += ": ";
            Append(out, item);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (size_t i = 0; i < value.size(); ++i) {
            if (i) out += ", ";
            Append(out, value[i]);
        }
        out += ']';
    } else {
        out += Scalar(value);
    }
}
}  // namespace

// The time and the event name are placed first, and fields with those two names are skipped so
// that they cannot overwrite them. Fields that are not an object, such as the default null, add
// nothing.
std::string NightRecord::Line(int64_t timeMs, const std::string& event, const Fields& fields) {
    Fields line;
    line["t"] = timeMs;
    line["event"] = event;
    if (fields.is_object())
        for (const auto& [key, value] : fields.items())
            if (key != "t" && key != "event") line[key] = value;
    std::string out;
    Append(out, line);
    return out;
}

void NightRecord::Write(const std::string& event, const Fields& fields) {
    if (!_open) return;
    // Microseconds become whole milliseconds, with the rest cut off: origin 2000000 and now
    // 12000900 give 10000.
    const int64_t timeMs = (_engine.TimeMicros() - _originMicros) / 1000;
    std::string line = Line(timeMs, event, fields);
    if (_inMemory) {
        _lines.push_back(std::move(line));
        return;
    }
    _out << line << '\n';
    // Flushed per line: a night that ends in an error still leaves what happened before it.
    _out.flush();
    // The failure is logged once per opened file, not again for each later event.
    if (!_out && !_failed) {
        _failed = true;
        Log::Error("the night record \"" + _file + "\" could not be written");
    }
}

NightRecord* NightRecord::Active() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    NightRecord* record = engine->FindLocal<NightRecord>();
    return record && record->_open ? record : nullptr;
}

void NightRecord::Event(const std::string& event, const Fields& fields) {
    if (NightRecord* record = Active()) record->Write(event, fields);
}

}  // namespace nk
