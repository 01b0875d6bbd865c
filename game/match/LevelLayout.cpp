/*
 * Turns the JSON text of a house into a LevelLayout and refuses one that breaks a house rule,
 * always by throwing LevelLayoutError. Load reads an asset and hands its text to Parse, which
 * fills the fields through a Reader that checks the shape of the data, then calls Check for the
 * rules that compare parts of the house with each other. Check in turn runs CheckRoom for each
 * room. ForLevel adds one step in front: it looks up the night's house file in levels.json and
 * loads that. The first problem found ends the work, so a caller gets either a complete layout or
 * one message.
 */
#include "game/match/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/match/LevelLayoutError.h"

namespace nk {
namespace {
using Json = nlohmann::json;
// Slack for comparing float coordinates that were typed as decimals. With it a point 0.29995 from
// a wall still counts as clear of the 0.3 agent radius, since the limit becomes 0.2999.
constexpr float kTolerance = 1e-4f;
const char* const kLevelsFile = "levels/levels.json";

std::string Show(Vector2 p) {
    return Str("(", p.x, ", ", p.y, ")");
}
std::string Show(const Rect2D& r) {
    return Str("[", r.x, ", ", r.y, ", ", r.width, ", ", r.height, "]");
}

// Grows the outer rectangle first, so an inner one lying flush with its edge is not refused
// because of float rounding.
bool Inside(const Rect2D& outer, const Rect2D& inner) {
    return outer.Expanded(kTolerance).Contains(inner);
}

// Reads the JSON with messages that name the file and the field.
class Reader {
public:
    // Only a reference to the source name is kept, so that string must outlive the Reader. In
    // Parse it is the caller's argument, which does.
    explicit Reader(const std::string& source) : _source(source) {}

    // Being [[noreturn]] lets Integer end with a call to it instead of a return value.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw LevelLayoutError(Str(_source, ": ", where, ": ", what));
    }
    // The result refers into the document passed in and is valid only as long as that document
    // lives. The type is tested first because find on a list or a number just gives end(), which
    // would be reported as a missing key.
    const Json& Get(const Json& object, const char* key, const std::string& where) const {
        if (!object.is_object()) Fail(where, "expected an object");
        auto it = object.find(key);
        if (it == object.end()) Fail(where, Str("missing \"", key, "\""));
        return *it;
    }
    const Json& Array(const Json& object, const char* key, const std::string& where) const {
        const Json& v = Get(object, key, where);
        if (!v.is_array()) Fail(Join(where, key), "expected a list");
        return v;
    }
    float Number(const Json& v, const std::string& where) const {
        if (!v.is_number()) Fail(where, "expected a number");
        // Checked as a double: a value past a float's range has no float to become.
        double d = v.get<double>();
        // 1e39 is an ordinary double but lies above the largest float, about 3.4e38, and
        // converting it would be undefined behaviour.
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
            Fail(where, Str(v.dump(), " is out of range"));
        return static_cast<float>(d);
    }
    int Integer(const Json& v, const std::string& where) const {
        // Goes by how the number is written: 3 is accepted, while 3.0 is stored as a
        // floating-point value and refused.
        if (!v.is_number_integer()) Fail(where, "expected a whole number");
        if (auto value = InRange(v)) return *value;
        Fail(where, Str(v.dump(), " is out of range"));
    }
    // An integer of the JSON as an int, unless it does not fit one.
    static std::optional<int> InRange(const Json& v) {
        // The parser stores non-negative integers as unsigned, so they need their own branch. Read
        // as int64_t, 18446744073709551615 would turn into -1 and pass the range test below.
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(u);
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    Vector2 Point(const Json& v, const std::string& where) const {
        if (!v.is_array() || v.size() != 2) Fail(where, "expected [x, y]");
        return {Number(v[0], where), Number(v[1], where)};
    }
    Vector2 Size(const Json& v, const std::string& where) const {
        Vector2 s = Point(v, where);
        // Zero and negative sizes are both refused, so the rectangles built later from beds, doors
        // and their centres have an area.
        if (s.x <= 0 || s.y <= 0) Fail(where, "expected a positive [width, height]");
        return s;
    }
    Rect2D Rect(const Json& v, const std::string& where) const {
        if (!v.is_array() || v.size() != 4) Fail(where, "expected [x, y, width, height]");
        Rect2D r{Number(v[0], where), Number(v[1], where), Number(v[2], where), Number(v[3], where)};
        if (r.width <= 0 || r.height <= 0) Fail(where, Str(Show(r), " has no area"));
        return r;
    }
    // Builds the path shown in messages: "rooms[0]" and "collider" give "rooms[0].collider", while
    // an empty where, meaning the top level, gives just the key.
    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    static std::string Index(const std::string& where, size_t i) { return Str(where, "[", i, "]"); }

private:
    const std::string& _source;
};
}  // namespace

// Compares the room's centre with the door on the axis that crosses the door. With a door at y = 2
// and a collider centred at y = 5 the room side is +3, so out is -1, down the y axis. A difference
// of exactly zero counts as +1.
float LevelLayout::Room::Outward() const {
    float roomSide =
        door.AlongX() ? collider.Center().y - door.position.y : collider.Center().x - door.position.x;
    return roomSide > 0 ? -1.0f : 1.0f;
}

// Takes the trigger's full extent along the wall and cuts its depth at the obstacle's outer face.
// For a door facing down with its obstacle at y 1.9 to 2.1 and a trigger at y 1 to 3, the strip
// runs from 1 to 1.9. A trigger that stops short of the face gives depth 0 rather than a negative
// one, and CheckRoom then reports it as too short.
Rect2D LevelLayout::Room::DoorApproach() const {
    Rect2D o = door.Obstacle();
    const Rect2D& t = door.trigger;
    bool out = Outward() < 0;
    if (door.AlongX()) {
        float lo = out ? t.y : o.Max().y;
        float hi = out ? o.y : t.Max().y;
        return {t.x, lo, t.width, std::max(0.0f, hi - lo)};
    }
    float lo = out ? t.x : o.Max().x;
    float hi = out ? o.x : t.Max().x;
    return {lo, t.y, std::max(0.0f, hi - lo), t.height};
}

LevelLayout LevelLayout::Parse(const std::string& text, const std::string& source) {
    Reader read(source);
    // The JSON reader takes a NUL for the end of the text and would ignore what follows it.
    if (auto nul = text.find('\0'); nul != std::string::npos)
        throw LevelLayoutError(Str(source, ": not valid JSON: a NUL byte at offset ", nul));
    // The references handed out by the Reader below point into this value, so it has to stay alive
    // and unchanged until the layout is filled.
    Json root;
    try {
        // A number such as 1e400, too large even for a double, makes the parser throw
        // out_of_range. That type derives from Json::exception, so its handler has to come first
        // or it would be reported as invalid JSON.
        root = Json::parse(text);
    } catch (const Json::out_of_range& e) {
        throw LevelLayoutError(Str(source, ": a number is out of range: ", e.what()));
    } catch (const Json::exception& e) {
        throw LevelLayoutError(Str(source, ": not valid JSON: ", e.what()));
    }
    LevelLayout layout;
    layout._source = source;
    // This first Get also proves that the root is an object, which the later root["tileSize"]
    // relies on.
    const Json& name = read.Get(root, "name", "");
    if (!name.is_string() || name.get<std::string>().empty()) read.Fail("name", "expected the house's name");
    layout._name = name.get<std::string>();
    layout._size = read.Size(read.Get(root, "size", ""), "size");
    // The one optional field: when it is absent the member's default of 1 stays. The contains test
    // matters because operator[] on a non-const object would insert a null for a missing key.
    if (root.contains("tileSize")) layout._tileSize = read.Number(root["tileSize"], "tileSize");
    if (layout._tileSize <= 0) read.Fail("tileSize", "expected a positive size");
    const Json& camera = read.Get(root, "camera", "");
    layout._cameraPosition = read.Point(read.Get(camera, "position", "camera"), "camera.position");
    layout._cameraSize = read.Number(read.Get(camera, "size", "camera"), "camera.size");

    const Json& floor = read.Array(root, "floor", "");
    for (size_t i = 0; i < floor.size(); ++i)
        layout._floor.push_back(read.Rect(floor[i], Reader::Index("floor", i)));
    const Json& walls = read.Array(root, "walls", "");
    for (size_t i = 0; i < walls.size(); ++i)
        layout._walls.push_back(read.Rect(walls[i], Reader::Index("walls", i)));

    const Json& rooms = read.Array(root, "rooms", "");
    for (size_t i = 0; i < rooms.size(); ++i) {
        // Prefix for the messages about this room. It counts from 0 in file order and is not the
        // room's number, so "rooms[2]" is the third entry whatever number it carries.
        std::string at = Reader::Index("rooms", i);
        const Json& j = rooms[i];
        Room room;
        room.number = read.Integer(read.Get(j, "number", at), at + ".number");
        room.collider = read.Rect(read.Get(j, "collider", at), at + ".collider");
        room.intoRoom = read.Rect(read.Get(j, "intoRoom", at), at + ".intoRoom");
        const Json& bed = read.Get(j, "bed", at);
        room.bed.position = read.Point(read.Get(bed, "position", at + ".bed"), at + ".bed.position");
        room.bed.size = read.Size(read.Get(bed, "size", at + ".bed"), at + ".bed.size");
        const Json& door = read.Get(j, "door", at);
        room.door.position = read.Point(read.Get(door, "position", at + ".door"), at + ".door.position");
        room.door.size = read.Size(read.Get(door, "size", at + ".door"), at + ".door.size");
        room.door.trigger = read.Rect(read.Get(door, "trigger", at + ".door"), at + ".door.trigger");
        room.door.front = read.Point(read.Get(door, "front", at + ".door"), at + ".door.front");
        const Json& tiles = read.Array(j, "tiles", at);
        for (size_t k = 0; k < tiles.size(); ++k)
            room.tiles.push_back(read.Point(tiles[k], Reader::Index(at + ".tiles", k)));
        // The room is built anew in each pass, so moving it out hands over its tile list without a
        // copy.
        layout._rooms.push_back(std::move(room));
    }
    const Json& spawners = read.Array(root, "spawners", "");
    for (size_t i = 0; i < spawners.size(); ++i) {
        std::string at = Reader::Index("spawners", i);
        Spawner s;
        s.position = read.Point(read.Get(spawners[i], "position", at), at + ".position");
        s.radius = read.Number(read.Get(spawners[i], "radius", at), at + ".radius");
        if (s.radius <= 0) read.Fail(at + ".radius", "expected a positive radius");
        layout._spawners.push_back(s);
    }
    layout._respawnSurvivalist = read.Point(read.Get(root, "respawnSurvivalist", ""), "respawnSurvivalist");
    layout._respawnBoss = read.Point(read.Get(root, "respawnBoss", ""), "respawnBoss");
    // Runs last because its rules compare rooms, walls, floor and points with each other. It also
    // needs _source, set at the top, for its messages.
    layout.Check();
    return layout;
}

void LevelLayout::Fail(const std::string& message) const {
    throw LevelLayoutError(Str(_source, ": ", message));
}

// A bounding box, not the exact floor: [0, 0, 10, 2] and [0, 0, 2, 10] together give [0, 0, 10,
// 10], although (8, 8) lies on neither. The union starts from the first rectangle, since starting
// from an empty one could pull the origin into the result.
Rect2D LevelLayout::Bounds() const {
    if (_floor.empty()) return {};
    Rect2D bounds = _floor.front();
    for (const auto& r : _floor) bounds = bounds.Union(r);
    return bounds;
}

// One floor rectangle holding the point is enough, but every wall has to be far enough away. Floor
// may therefore run underneath walls in the data without making those places walkable.
bool LevelLayout::IsWalkable(Vector2 point) const {
    bool onFloor =
        std::any_of(_floor.begin(), _floor.end(), [&](const Rect2D& r) { return r.Contains(point); });
    if (!onFloor) return false;
    return std::all_of(_walls.begin(), _walls.end(),
                       [&](const Rect2D& w) { return w.DistanceTo(point) >= kAgentRadius - kTolerance; });
}

// The pointer leads into this layout's own list, so it must not outlive the layout. Null means no
// room has that number.
const LevelLayout::Room* LevelLayout::FindRoom(int number) const {
    for (const auto& room : _rooms)
        if (room.number == number) return &room;
    return nullptr;
}

void LevelLayout::Check() const {
    if (_floor.empty()) Fail("floor: no walkable floor");
    if (_walls.empty()) Fail("walls: a house needs walls");
    if (_cameraSize <= 0) Fail(Str("camera: size ", _cameraSize, " must be positive"));
    if (!Bounds().Contains(_cameraPosition))
        Fail(Str("camera: start ", Show(_cameraPosition), " is off the floor"));

    if (static_cast<int>(_rooms.size()) < kMinRooms)
        Fail(Str("rooms: ", _rooms.size(), " rooms; a house needs at least ", kMinRooms));
    // Works on a sorted copy, so rooms may stand in the file in any order. Once sorted, position i
    // must hold i + 1: for 1, 2, 4 position 2 holds 4, and 3 is reported missing. Duplicates are
    // looked for first, because 1, 2, 2 would otherwise be reported as a gap.
    std::vector<int> numbers;
    for (const auto& room : _rooms) numbers.push_back(room.number);
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] == numbers[i - 1]) Fail(Str("rooms: room number ", numbers[i], " is used twice"));
    for (size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] != static_cast<int>(i) + 1)
            Fail(Str("rooms: room numbers must run from 1 without gaps; ", i + 1, " is missing"));

    for (const auto& room : _rooms) CheckRoom(room);

    for (const auto& a : _rooms) {
        // Visits each pair in both orders, because a's into-room trigger against b's parts is a
        // different test from the reverse. Collider overlap is the same both ways, so the number
        // comparison lets it run just once per pair; that works because the numbers are already
        // known to be unique.
        for (const auto& b : _rooms) {
            if (&a == &b) continue;
            if (a.number < b.number && a.collider.Overlaps(b.collider))
                Fail(Str("room ", a.number, ": collider ", Show(a.collider), " overlaps room ", b.number,
                         "'s collider"));
            const std::pair<const char*, Rect2D> others[] = {{"collider", b.collider},
                                                             {"into-room trigger", b.intoRoom},
                                                             {"bed", b.bed.Area()},
                                                             {"door trigger", b.door.trigger}};
            for (const auto& [what, area] : others)
                if (a.intoRoom.Overlaps(area))
                    Fail(Str("room ", a.number, ": into-room trigger ", Show(a.intoRoom), " touches room ",
                             b.number, "'s ", what));
        }
    }

    if (_spawners.empty()) Fail("spawners: a house needs at least one boss spawner");
    // Shared by the spawners and both spawn points. Walkable floor alone is not enough, since the
    // inside of a room can be walkable too, so each room collider is tested as well.
    auto checkPoint = [&](const std::string& what, Vector2 p) {
        if (!IsWalkable(p)) Fail(Str(what, " ", Show(p), " is not on walkable floor"));
        for (const auto& room : _rooms)
            if (room.collider.Contains(p)) Fail(Str(what, " ", Show(p), " is inside room ", room.number));
    };
    for (size_t i = 0; i < _spawners.size(); ++i) checkPoint(Str("spawner ", i + 1), _spawners[i].position);
    checkPoint("RespawnSurvivalist", _respawnSurvivalist);
    checkPoint("RespawnBoss", _respawnBoss);
}

// Judges one room against the floor and walls, without looking at other rooms. Each failed test
// throws, so later steps can build on what earlier ones established.
void LevelLayout::CheckRoom(const Room& room) const {
    auto fail = [&](const std::string& message) { Fail(Str("room ", room.number, ": ", message)); };
    // Gives the index of the first wall hit, or -1 for none. It counts from 0, like the "walls[i]"
    // of the parsing messages, so the number leads straight to the entry in the file.
    auto wallHit = [&](const Rect2D& area) -> int {
        for (size_t i = 0; i < _walls.size(); ++i)
            if (_walls[i].Overlaps(area)) return static_cast<int>(i);
        return -1;
    };

    if (!Inside(Bounds(), room.collider)) fail(Str("collider ", Show(room.collider), " is off the floor"));
    if (int w = wallHit(room.collider); w >= 0)
        fail(Str("collider ", Show(room.collider), " overlaps wall ", w, " ", Show(_walls[w])));

    const Rect2D bed = room.bed.Area();
    if (!Inside(room.collider, bed)) fail(Str("bed ", Show(bed), " is not inside the room collider"));

    const Door& door = room.door;
    const Rect2D obstacle = door.Obstacle();
    const bool alongX = door.AlongX();
    // Projects the obstacle and the trigger onto the line of the wall, so one comparison serves
    // doors along x and along y. A door centred at x = 5 and 2 wide covers 4 to 6: a trigger from
    // 3.9 to 6.1 spans it, one from 4.5 to 6.1 does not.
    float across0 = alongX ? obstacle.x : obstacle.y;
    float across1 = alongX ? obstacle.Max().x : obstacle.Max().y;
    float trig0 = alongX ? door.trigger.x : door.trigger.y;
    float trig1 = alongX ? door.trigger.Max().x : door.trigger.Max().y;
    if (trig0 > across0 + kTolerance || trig1 < across1 - kTolerance)
        fail(Str("door trigger ", Show(door.trigger), " does not span the doorway ", Show(obstacle)));
    // The span test looks at one axis only, so a trigger wide enough but lying well in front of or
    // behind the door would pass it. This catches that case.
    if (!door.trigger.Overlaps(obstacle))
        fail(Str("door trigger ", Show(door.trigger), " misses the door's obstacle"));
    Rect2D approach = room.DoorApproach();
    // The depth of the approach strip, measured across the door. For an outer face at y = 1.9 and
    // a trigger starting at y = 1 it is 0.9, enough for kDoorReach.
    float reach = alongX ? approach.height : approach.width;
    if (reach < kDoorReach - kTolerance)
        fail(Str("door trigger ", Show(door.trigger), " reaches ", std::round(reach * 100) / 100,
                 " beyond the door's outer face; it must reach ", kDoorReach));
    float frontDepth = alongX ? door.front.y : door.front.x;
    float outerFace = room.Outward() < 0 ? (alongX ? obstacle.y : obstacle.x)
                                         : (alongX ? obstacle.Max().y : obstacle.Max().x);
    // Multiplying by Outward makes the distance positive on the outer side whichever way the door
    // faces. With the face at 1.9, the front point at 1.4 and out = -1, (1.4 - 1.9) * -1 = 0.5
    // passes. A point exactly on the face gives 0 and is refused.
    if ((frontDepth - outerFace) * room.Outward() <= 0)
        fail(Str("door front point ", Show(door.front), " is not beyond the door's outer face"));
    // Being beyond the face says nothing about the position along the wall or about how far the
    // collider extends, so the point is still tested against the room and the walkable floor.
    if (room.collider.Contains(door.front))
        fail(Str("door front point ", Show(door.front), " is inside the room"));
    if (!IsWalkable(door.front))
        fail(Str("door front point ", Show(door.front), " is not on walkable floor"));
    // Keeps any place from belonging both to the room and to the strip where bosses kick the door.
    if (room.collider.Overlaps(approach))
        fail(Str("collider ", Show(room.collider), " reaches the door's outer approach ", Show(approach)));

    if (static_cast<int>(room.tiles.size()) < kMinTiles)
        fail(Str(room.tiles.size(), " floor tiles; a room needs at least ", kMinTiles));
    for (size_t i = 0; i < room.tiles.size(); ++i) {
        // Tiles are stored as centres only, so the square is rebuilt here with the house's one
        // tile size. At size 1, a centre of (2.5, 3.5) covers x 2 to 3 and y 3 to 4.
        Rect2D tile = Rect2D::FromCenter(room.tiles[i], {_tileSize, _tileSize});
        std::string which = Str("tile ", i + 1, " at ", Show(room.tiles[i]));
        if (!Inside(room.collider, tile)) fail(which + " is not inside the room collider");
        if (int w = wallHit(tile); w >= 0) fail(Str(which, " overlaps wall ", w, " ", Show(_walls[w])));
        if (tile.Overlaps(bed)) fail(which + " overlaps the bed");
        // Comparing only with earlier tiles tests each pair once and never a tile with itself.
        for (size_t k = 0; k < i; ++k)
            if (tile.Overlaps(Rect2D::FromCenter(room.tiles[k], {_tileSize, _tileSize})))
                fail(Str(which, " overlaps tile ", k + 1));
    }

    if (!Inside(room.collider, room.intoRoom))
        fail(Str("into-room trigger ", Show(room.intoRoom), " is not inside the room collider"));
    if (room.intoRoom.Overlaps(door.trigger))
        fail(Str("into-room trigger ", Show(room.intoRoom), " touches the door trigger"));
}

// A failed read is rethrown as a LevelLayoutError, so callers can handle an unreadable file and a
// bad layout alike. Parse stays outside the try, or its own messages would be wrapped in "cannot
// be read".
LevelLayout LevelLayout::Load(const std::string& assetPath) {
    std::string text;
    try {
        text = Resources::LoadText(assetPath);
    } catch (const std::exception& e) {
        throw LevelLayoutError(Str(assetPath, ": cannot be read: ", e.what()));
    }
    return Parse(text, assetPath);
}

namespace {
// Reads and parses the file anew on each call; nothing is cached.
Json ReadLevels() {
    std::string text;
    try {
        text = Resources::LoadText(kLevelsFile);
        if (auto nul = text.find('\0'); nul != std::string::npos)
            throw LevelLayoutError(Str(kLevelsFile, ": not valid JSON: a NUL byte at offset ", nul));
        Json root = Json::parse(text);
        if (!root.is_object() || !root.contains("levels") || !root["levels"].is_array())
            throw LevelLayoutError(Str(kLevelsFile, ": expected {\"levels\": [...]}"));
        const Json& levels = root["levels"];
        // An entry whose level is absent or not a whole number is let through, and LevelOf skips
        // it later. A whole number too large for an int stops the whole file instead, because
        // skipping it would make that night vanish without a message.
        for (size_t i = 0; i < levels.size(); ++i) {
            const Json& entry = levels[i];
            if (entry.is_object() && entry.contains("level") && entry["level"].is_number_integer() &&
                !Reader::InRange(entry["level"]))
                throw LevelLayoutError(
                    Str(kLevelsFile, ": levels[", i, "].level: ", entry["level"].dump(), " is out of range"));
        }
        // Returned by value, so this copies the list out of root, which ends with the function.
        return levels;
    } catch (const LevelLayoutError&) {
        // LevelLayoutError is also a std::exception. Without this handler the next one would catch
        // it and put the file name in front a second time.
        throw;
    } catch (const std::exception& e) {
        throw LevelLayoutError(Str(kLevelsFile, ": ", e.what()));
    }
}

// The night of an entry of levels.json; ReadLevels has range-checked it.
std::optional<int> LevelOf(const Json& entry) {
    // The order of the tests matters: on a const object, operator[] with a missing key is
    // undefined, so contains has to come first.
    if (!entry.is_object() || !entry.contains("level") || !entry["level"].is_number_integer()) return std::nullopt;
    return Reader::InRange(entry["level"]);
}
}  // namespace

// Entries without a usable level are left out, and a night listed twice appears twice.
std::vector<int> LevelLayout::Levels() {
    std::vector<int> out;
    for (const auto& entry : ReadLevels())
        if (auto level = LevelOf(entry)) out.push_back(*level);
    return out;
}

std::string LevelLayout::HouseFileOfLevel(int level) {
    for (const auto& entry : ReadLevels()) {
        // An empty optional never equals an int, so entries without a usable level are skipped
        // here too. When a night is listed twice, the first entry decides.
        if (LevelOf(entry) != level) continue;
        // A match proves that the entry is an object, so looking up keys in it is fine from here
        // on.
        if (!entry.contains("house") || !entry["house"].is_string())
            throw LevelLayoutError(Str(kLevelsFile, ": night ", level, " names no house"));
        std::string house = entry["house"].get<std::string>();
        // Only file names: the house files live next to levels.json.
        if (house.empty() || house.find('/') != std::string::npos || house.find('\\') != std::string::npos ||
            house.find("..") != std::string::npos || house.find('\0') != std::string::npos)
            throw LevelLayoutError(
                Str(kLevelsFile, ": night ", level, ": \"", house, "\" is not a house file name"));
        return "levels/" + house;
    }
    // Reached when no entry matched, which includes an empty list.
    throw LevelLayoutError(Str(kLevelsFile, ": no house for night ", level));
}

LevelLayout LevelLayout::ForLevel(int level) {
    return Load(HouseFileOfLevel(level));
}

}  // namespace nk
