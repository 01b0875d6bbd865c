/*
 * Turns flat floor rectangles, blocked shapes and switchable parts into a one-tile Detour mesh,
 * then answers searches, paths and moves on it. Build cuts out and erodes what blocks, and paints
 * doors and obstacle areas with ids of their own so that they become separate polygons. Closing a
 * part only changes flags on those polygons, which the shared filter then leaves out. A path runs
 * from FindNearest through FindPath to StraightPath, each using the result before it. The const
 * queries share one Detour query and scratch vectors, so two must not run at the same time.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/core/Log.h"

namespace nk {
namespace {
constexpr float kCellHeight = 0.1f;
constexpr float kFloorY = 0;
// Size of the query's node pool. A path search that uses it up stops with the best path found so
// far, which can be a partial one.
constexpr int kMaxNodes = 2048;
// Longest corridor, in polygons. A longer one is cut at its far end and so comes out as partial.
constexpr int kMaxCorridor = 512;
constexpr float kNearReach = 0.25f;  // the first search for the nearest polygon
constexpr unsigned short kWalkFlag = 1;
constexpr unsigned short kClosedFlag = 2;  // a closed door's or area's polygon: the filter leaves it out
// The parts that switch (doors and obstacle areas) get area ids 1..62 (0 is nothing, 63 plain
// floor): each run of cells covered by the same ones gets an id none of its neighbours has, so
// Recast keeps them in regions, and polygons, of their own.
constexpr unsigned char kFirstSwitchArea = 1;
// That makes 62 ids, few enough for PaintSwitches to keep one bit for each in a 64-bit mask.
constexpr int kSwitchAreas = RC_WALKABLE_AREA - 1;

// The game's y becomes Recast's z, because Recast takes its own y as height. To2 goes back and
// drops the height.
void To3(Vector2 p, float* out) {
    out[0] = p.x;
    out[1] = kFloorY;
    out[2] = p.y;
}
Vector2 To2(const float* v) {
    return {v[0], v[2]};
}

// A convex polygon grown by r on every side, its corners rounded by three points of the arc:
// about the ground a carved obstacle takes once the agent's radius is kept from it.
std::vector<Vector2> Grown(const std::vector<Vector2>& polygon, float r) {
    const size_t n = polygon.size();
    // Twice the signed area, by the shoelace sum. Its sign tells the winding, so a polygon listed
    // in either direction is pushed outward and not inward.
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = polygon[i], b = polygon[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    const float outward = area >= 0 ? 1.0f : -1.0f;
    auto normal = [&](Vector2 a, Vector2 b) {
        Vector2 d = b - a;
        float length = d.Length();
        // A repeated point makes an edge without length; the zero normal avoids dividing by zero.
        if (length <= 0) return Vector2{};
        return Vector2{d.y, -d.x} * (outward / length);
    };
    std::vector<Vector2> out;
    for (size_t i = 0; i < n; ++i) {
        Vector2 here = polygon[i];
        Vector2 from = normal(polygon[(i + n - 1) % n], here), to = normal(here, polygon[(i + 1) % n]);
        out.push_back(here + from * r);
        // The sum of both normals points along the corner's bisector. For corner (0, 0) of the
        // square up to (1, 1) and r 0.3, the three points are (-0.3, 0), about (-0.21, -0.21) and
        // (0, -0.3). Where the edges fold back on each other the sum nears zero and the middle
        // point is left out.
        Vector2 half = from + to;
        float length = half.Length();
        if (length > 1e-3f) out.push_back(here + half * (r / length));
        out.push_back(here + to * r);
    }
    return out;
}

// Even-odd test: each edge crossed by a ray from p towards greater x flips the result, whatever
// the winding. An edge counts only when its ends lie on different sides of p.y, so the division
// never meets a level edge.
bool Inside(const std::vector<Vector2>& polygon, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        Vector2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Which switching parts cover each walkable cell, as Recast would mark them (by the cell's
// centre), each part grown by the agent radius: what carving it would take.
struct SwitchCover {
    std::vector<int> spanSet;                 // per span: the set of parts covering it, or -1
    std::vector<std::vector<uint32_t>> sets;  // the parts of each set, ascending
    std::map<std::vector<uint32_t>, int> index;

    // Gives equal lists the same number and appends new ones, so numbers handed out earlier stay
    // valid. The parts must be sorted and free of repeats, or one combination could get two
    // numbers. The map takes a copy as its key before the list is moved into sets.
    int SetOf(std::vector<uint32_t> parts) {
        auto [at, added] = index.try_emplace(parts, static_cast<int>(sets.size()));
        if (added) sets.push_back(std::move(parts));
        return at->second;
    }
};

void CoverSwitches(const NavMeshBuildInput& input, const rcCompactHeightfield& chf, SwitchCover& cover) {
    // One pair for each walkable span whose cell centre lies in a grown part; they are sorted and
    // grouped into sets at the end. Parts are numbered doors first, then obstacle areas, the same
    // order Impl uses.
    std::vector<std::pair<uint32_t, uint32_t>> hits;  // (span, part)
    const float cs = chf.cs;
    // The cell of a coordinate, kept within -1 .. count (so never cast from out of range).
    auto cellOf = [&](float v, float origin, int count) {
        return static_cast<int>(std::clamp(std::floor((v - origin) / cs), -1.0f, static_cast<float>(count)));
    };
    auto mark = [&](uint32_t which, Vector2 lo, Vector2 hi, auto&& contains) {
        if (!(lo.x <= hi.x && lo.y <= hi.y)) return;  // empty, or not a number
        // A part wholly off the grid gives an empty range: to the left of it x0 is 0 and x1 is -1,
        // to the right x0 is width and x1 is width - 1.
        int x0 = std::max(0, cellOf(lo.x, chf.bmin[0], chf.width));
        int z0 = std::max(0, cellOf(lo.y, chf.bmin[2], chf.height));
        int x1 = std::min(chf.width - 1, cellOf(hi.x, chf.bmin[0], chf.width));
        int z1 = std::min(chf.height - 1, cellOf(hi.y, chf.bmin[2], chf.height));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                Vector2 centre{chf.bmin[0] + (static_cast<float>(x) + 0.5f) * cs,
                               chf.bmin[2] + (static_cast<float>(z) + 0.5f) * cs};
                if (!contains(centre)) continue;
                const rcCompactCell& cell = chf.cells[x + z * chf.width];
                // Spans already blocked or eroded are passed over, since painting them would make
                // them walkable again.
                for (unsigned int i = cell.index, end = cell.index + static_cast<unsigned int>(cell.count);
                     i < end; ++i)
                    if (chf.areas[i] != RC_NULL_AREA) hits.emplace_back(i, which);
            }
        }
    };
    const float r = input.agentRadius;
    auto markPolygon = [&](uint32_t which, const std::vector<Vector2>& grown) {
        Vector2 lo = grown.front(), hi = grown.front();
        for (Vector2 p : grown) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        mark(which, lo, hi, [&](Vector2 p) { return Inside(grown, p); });
    };
    uint32_t part = 0;
    for (const auto& door : input.doors) {
        // A door of one or two points, or a circle without a radius, covers nothing. It still uses
        // up its number, so the parts after it keep matching their place in the input.
        if (door.polygon.size() >= 3) {
            markPolygon(part, Grown(door.polygon, r));
        } else if (door.polygon.empty() && door.circle.radius > 0) {
            const float radius = door.circle.radius + r;
            const Vector2 c = door.circle.center;
            mark(part, c - Vector2{radius, radius}, c + Vector2{radius, radius},
                 [&](Vector2 p) { return (p - c).SqrLength() < radius * radius; });
        }
        ++part;
    }
    // Areas grown with square corners: a little more than carving takes at the corners, so that
    // a block of tiles splits into rectangles, and few polygons.
    for (const auto& area : input.obstacleAreas) {
        Rect2D grown = area.Expanded(r);
        mark(part++, grown.Min(), grown.Max(), [&](Vector2 p) {
            return p.x >= grown.x && p.y >= grown.y && p.x <= grown.Max().x && p.y <= grown.Max().y;
        });
    }

    // Sorting brings the hits of one span together, parts ascending as SetOf needs them. Hits (5,
    // 0), (5, 2) and (9, 2) give span 5 the set {0, 2} and span 9 the set {2}; spans without a hit
    // stay at -1.
    std::sort(hits.begin(), hits.end());
    cover.spanSet.assign(static_cast<size_t>(chf.spanCount), -1);
    for (size_t i = 0; i < hits.size();) {
        size_t end = i;
        std::vector<uint32_t> parts;
        for (; end < hits.size() && hits[end].first == hits[i].first; ++end)
            if (parts.empty() || parts.back() != hits[end].second) parts.push_back(hits[end].second);
        cover.spanSet[hits[i].first] = cover.SetOf(std::move(parts));
        i = end;
    }
}

// Gives every covered span its set's area id, no two touching sets the same.
void PaintSwitches(const SwitchCover& cover, rcCompactHeightfield& chf) {
    // Pairs of different sets that have neighbouring spans. Sorted by their first set, they let
    // the single cursor edge serve the whole colouring loop below.
    std::vector<std::pair<int, int>> touching;
    for (int z = 0; z < chf.height; ++z) {
        for (int x = 0; x < chf.width; ++x) {
            const rcCompactCell& cell = chf.cells[x + z * chf.width];
            for (unsigned int i = cell.index, end = cell.index + static_cast<unsigned int>(cell.count);
                 i < end; ++i) {
                int a = cover.spanSet[i];
                if (a < 0) continue;
                const rcCompactSpan& span = chf.spans[i];
                for (int dir = 0; dir < 4; ++dir) {
                    // This also keeps the lookup inside the grid, as a span at the border has no
                    // connection outward.
                    if (rcGetCon(span, dir) == RC_NOT_CONNECTED) continue;
                    const rcCompactCell& next =
                        chf.cells[(x + rcGetDirOffsetX(dir)) + (z + rcGetDirOffsetY(dir)) * chf.width];
                    int b = cover.spanSet[next.index + static_cast<unsigned int>(rcGetCon(span, dir))];
                    if (b >= 0 && b != a) touching.emplace_back(a, b);
                }
            }
        }
    }
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    std::vector<unsigned char> colour(cover.sets.size(), 0);
    size_t edge = 0;
    for (size_t set = 0; set < cover.sets.size(); ++set) {
        // Bit c is set when a neighbour already has id c. Neighbours whose turn has not come still
        // have 0 and do not count; they will avoid this set's id themselves.
        uint64_t used = 0;
        for (; edge < touching.size() && touching[edge].first == static_cast<int>(set); ++edge)
            if (unsigned char c = colour[static_cast<size_t>(touching[edge].second)])
                used |= uint64_t{1} << c;
        // Fallback for a set whose neighbours use up the 62 ids: it shares one, and RegionSets
        // joins the parts if the regions run together. Otherwise the lowest free id is taken, so
        // three sets in a row get 1, 2 and 1.
        colour[set] = static_cast<unsigned char>(kFirstSwitchArea + set % kSwitchAreas);
        for (int c = kFirstSwitchArea; c < kFirstSwitchArea + kSwitchAreas; ++c) {
            if ((used & (uint64_t{1} << c)) == 0) {
                colour[set] = static_cast<unsigned char>(c);
                break;
            }
        }
    }
    for (int i = 0; i < chf.spanCount; ++i)
        if (int set = cover.spanSet[static_cast<size_t>(i)]; set >= 0)
            chf.areas[i] = colour[static_cast<size_t>(set)];
}

// The set of parts each region was built from. Sets that had to share an id and touch may share
// a region: it takes all their parts (closed while any is).
std::vector<int> RegionSets(SwitchCover& cover, const rcCompactHeightfield& chf) {
    // Indexed by region id, with a slot for 0, which means no region. A value of -1 marks a region
    // without switching parts.
    std::vector<int> regionSet(static_cast<size_t>(chf.maxRegions) + 1, -1);
    for (int i = 0; i < chf.spanCount; ++i) {
        int set = cover.spanSet[static_cast<size_t>(i)];
        size_t region = chf.spans[i].reg & ~RC_BORDER_REG;
        if (set < 0 || region == 0 || region >= regionSet.size()) continue;
        int& known = regionSet[region];
        if (known < 0 || known == set) {
            known = set;
            continue;
        }
        // Joined in a copy, because the stored set must stay as it is for other regions and SetOf
        // may make cover.sets reallocate. A region holding {0} and {3} ends up with {0, 3}.
        std::vector<uint32_t> parts = cover.sets[static_cast<size_t>(known)];
        for (uint32_t part : cover.sets[static_cast<size_t>(set)]) parts.push_back(part);
        std::sort(parts.begin(), parts.end());
        parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
        known = cover.SetOf(std::move(parts));
    }
    return regionSet;
}

// For a polygon that lost its region (merged across regions): the set at its centre.
int CentreSet(const rcPolyMesh& mesh, int polygon, const rcCompactHeightfield& chf,
              const SwitchCover& cover) {
    // Recast stores nvp vertex indices and then nvp neighbour entries per polygon, hence the
    // stride of 2 * nvp. Unused vertex places hold RC_MESH_NULL_IDX.
    const unsigned short* p = &mesh.polys[polygon * 2 * mesh.nvp];
    float x = 0, z = 0;
    int n = 0;
    for (; n < mesh.nvp && p[n] != RC_MESH_NULL_IDX; ++n) {
        x += mesh.verts[p[n] * 3];
        z += mesh.verts[p[n] * 3 + 2];
    }
    if (n == 0) return -1;
    // Mesh vertices are counted in cells from the grid's corner, so their mean, cut to an integer,
    // is a cell. The clamp covers a mean at the far border, which would be one past the last cell.
    int cx = std::clamp(static_cast<int>(x / static_cast<float>(n)), 0, chf.width - 1);
    int cz = std::clamp(static_cast<int>(z / static_cast<float>(n)), 0, chf.height - 1);
    const rcCompactCell& cell = chf.cells[cx + cz * chf.width];
    for (unsigned int i = cell.index, end = cell.index + static_cast<unsigned int>(cell.count); i < end; ++i)
        if (chf.areas[i] == mesh.areas[polygon] && cover.spanSet[i] >= 0) return cover.spanSet[i];
    return -1;
}

// Frees Recast's intermediate results however the build ends.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* mesh = nullptr;
    // The free functions accept null, so results that were never made need no check.
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(mesh);
    }
};
}  // namespace

// Owns the Detour objects and the state of the switching parts. Where parts overlap, a polygon
// belongs to several of them, so closing is counted per polygon in closedBy, and its flags change
// only when that count leaves zero or returns to it.
struct NavMeshData::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // The switching parts: the doors, then the obstacle areas.
    size_t doorCount = 0;
    std::vector<std::vector<uint64_t>> partPolygons;
    std::vector<bool> partClosed;
    std::vector<uint16_t> closedBy;  // per polygon: how many of its parts are closed
    // The reference of polygon 0. Subtracting it from another reference gives that polygon's
    // index, as Switch does for closedBy.
    dtPolyRef base = 0;
    // Scratch of the straight-path query, kept so that planning does not allocate.
    mutable std::vector<dtPolyRef> refs;
    mutable std::vector<float> points;
    // The query keeps a pointer to the mesh, so it is freed first.
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    dtPolyRef Nearest(Vector2 point, float searchRadius, float* nearest) const {
        float center[3];
        To3(point, center);
        // A small box first, as the point is mostly on the mesh: a polygon found within its reach
        // is the nearest in the whole box too, and far fewer are measured.
        const float reach = std::min(searchRadius, kNearReach);
        // The box reaches farther at its corners than along its sides. With a reach of 0.25, a
        // polygon found 0.3 away in a corner might be beaten by one 0.27 away straight along x,
        // outside the box, so such a find leads to the wider search.
        if (dtPolyRef ref = NearestIn(center, reach, nearest);
            ref && dtVdist2DSqr(center, nearest) <= reach * reach)
            return ref;
        // With a search radius of 0.25 or less there is no wider box to try, and a find beyond the
        // radius counts as none.
        return reach < searchRadius ? NearestIn(center, searchRadius, nearest) : 0;
    }
    dtPolyRef NearestIn(const float* center, float searchRadius, float* nearest) const {
        float extents[3] = {searchRadius, 1.0f, searchRadius};
        dtPolyRef ref = 0;
        // Finding no polygon is a success to Detour, with ref left at 0. Callers have to test the
        // returned reference before they read nearest.
        if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, nearest))) return 0;
        return ref;
    }
    // Closes or opens one part and tells whether that changed anything. For a polygon shared by
    // parts A and B, closing A takes its count from 0 to 1 and shuts it, closing B makes it 2,
    // opening A leaves it shut at 1, and opening B reaches 0 and opens it. closedPolygons gains
    // only polygons that were open until this call.
    bool Switch(size_t part, bool closed, std::vector<uint64_t>* closedPolygons) {
        // Setting the same state twice must not count twice, or the polygons would stay shut after
        // one opening.
        if (part >= partClosed.size() || partClosed[part] == closed) return false;
        partClosed[part] = closed;
        for (uint64_t ref : partPolygons[part]) {
            uint16_t& count = closedBy[static_cast<size_t>(ref - base)];
            if (closed && count++ == 0) {
                mesh->setPolyFlags(static_cast<dtPolyRef>(ref), kWalkFlag | kClosedFlag);
                if (closedPolygons) closedPolygons->push_back(ref);
            } else if (!closed && --count == 0) {
                mesh->setPolyFlags(static_cast<dtPolyRef>(ref), kWalkFlag);
            }
        }
        return true;
    }
};

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
NavMeshData::~NavMeshData() = default;

// Runs the Recast steps in the order they depend on each other and hands the result to Detour. On
// failure it returns null with the reason in error, and the destructors of RecastParts and Impl
// free what was made so far.
std::unique_ptr<NavMeshData> NavMeshData::Build(const NavMeshBuildInput& input, std::string& error) {
    if (input.floor.empty()) {
        error = "no walkable floor";
        return nullptr;
    }
    Rect2D bounds = input.floor.front();
    for (const auto& r : input.floor) bounds = bounds.Union(r);
    // A margin of two cells keeps the floor's edge off the border of the grid.
    bounds = bounds.Expanded(input.cellSize * 2);

    rcConfig cfg{};
    cfg.cs = input.cellSize;
    cfg.ch = kCellHeight;
    cfg.bmin[0] = bounds.x;
    cfg.bmin[1] = kFloorY - 1;
    cfg.bmin[2] = bounds.y;
    cfg.bmax[0] = bounds.Max().x;
    cfg.bmax[1] = kFloorY + 2;
    cfg.bmax[2] = bounds.Max().y;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    cfg.walkableSlopeAngle = 45;
    // Counted in cells of height 0.1, so this is a clearance of 1 unit, and the climb below is
    // 0.2.
    cfg.walkableHeight = 10;
    cfg.walkableClimb = 2;
    // Rounded up to whole cells. The small subtraction keeps 0.3 / 0.15 at 2 when float division
    // lands just above it; otherwise the radius could come out as 3 cells.
    cfg.walkableRadius = static_cast<int>(std::ceil(input.agentRadius / cfg.cs - 1e-4f));
    cfg.maxEdgeLen = 0;
    cfg.maxSimplificationError = cfg.cs * 0.5f;
    // Both areas are in cells. Recast merges only regions with the same area id, so a painted part
    // is not joined to the plain floor around it.
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    // Detour takes at most 6 vertices per polygon.
    cfg.maxVertsPerPoly = 6;

    rcContext ctx(false);
    RecastParts parts;
    parts.solid = rcAllocHeightfield();
    if (!parts.solid ||
        !rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "could not make the height field";
        return nullptr;
    }

    std::vector<float> verts;
    std::vector<int> tris;
    // A rectangle adds four vertices and two triangles, with indices shifted by base: those of the
    // second rectangle start at 4. Overlapping rectangles merge in the height field.
    for (const auto& r : input.floor) {
        int base = static_cast<int>(verts.size() / 3);
        const Vector2 corners[4] = {r.Min(), {r.Max().x, r.y}, r.Max(), {r.x, r.Max().y}};
        for (Vector2 c : corners) {
            verts.push_back(c.x);
            verts.push_back(kFloorY);
            verts.push_back(c.y);
        }
        const int quad[6] = {0, 2, 1, 0, 3, 2};
        for (int k : quad) tris.push_back(base + k);
    }
    // The floor is level, so its triangles are marked walkable outright, without a slope test.
    std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *parts.solid,
                              cfg.walkableClimb)) {
        error = "could not rasterise the floor";
        return nullptr;
    }

    parts.compact = rcAllocCompactHeightfield();
    if (!parts.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb,
                                                     *parts.solid, *parts.compact)) {
        error = "could not make the compact height field";
        return nullptr;
    }
    for (const auto& polygon : input.blockedPolygons) {
        if (polygon.size() < 3) continue;
        std::vector<float> pv;
        for (Vector2 p : polygon) {
            pv.push_back(p.x);
            pv.push_back(kFloorY);
            pv.push_back(p.y);
        }
        rcMarkConvexPolyArea(&ctx, pv.data(), static_cast<int>(polygon.size()), kFloorY - 1, kFloorY + 2,
                             RC_NULL_AREA, *parts.compact);
    }
    for (const auto& circle : input.blockedCircles) {
        // Starts 1 below the floor and is 3 high, which gives the same range of -1 to 2 as for the
        // polygons above.
        float pos[3] = {circle.center.x, kFloorY - 1, circle.center.y};
        rcMarkCylinderArea(&ctx, pos, circle.radius, 3, RC_NULL_AREA, *parts.compact);
    }
    // After the marks, so the agent keeps its radius from walls and obstacles too.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact)) {
        error = "could not erode the walkable area";
        return nullptr;
    }
    // Doors and obstacle areas after the erosion, grown by the radius: closed, they leave out
    // about what carving them would.
    SwitchCover cover;
    CoverSwitches(input, *parts.compact, cover);
    // Has to come before the regions are built: Recast grows a region within one area id, and that
    // is what gives the painted parts polygons of their own.
    PaintSwitches(cover, *parts.compact);
    if (!rcBuildDistanceField(&ctx, *parts.compact) ||
        !rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build regions";
        return nullptr;
    }
    // Reads the region ids just built. It may add joined sets to cover, which the loop over the
    // polygons at the end looks up.
    std::vector<int> regionSet = RegionSets(cover, *parts.compact);
    parts.contours = rcAllocContourSet();
    if (!parts.contours || !rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                            *parts.contours, RC_CONTOUR_TESS_WALL_EDGES)) {
        error = "could not build contours";
        return nullptr;
    }
    parts.mesh = rcAllocPolyMesh();
    if (!parts.mesh || !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.mesh)) {
        error = "could not build polygons";
        return nullptr;
    }
    if (parts.mesh->npolys == 0) {
        error = "nothing walkable is left";
        return nullptr;
    }
    // The filter accepts only polygons with the walk flag, so it has to be set before the Detour
    // data is made. The parts start out open.
    for (int i = 0; i < parts.mesh->npolys; ++i)
        parts.mesh->flags[i] = parts.mesh->areas[i] != RC_NULL_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
    // Fields not filled in below, such as the off-mesh connections, count as absent when zero.
    std::memset(&params, 0, sizeof(params));
    params.verts = parts.mesh->verts;
    params.vertCount = parts.mesh->nverts;
    params.polys = parts.mesh->polys;
    params.polyAreas = parts.mesh->areas;
    params.polyFlags = parts.mesh->flags;
    params.polyCount = parts.mesh->npolys;
    params.nvp = parts.mesh->nvp;
    // The floor is flat: no detail mesh, Detour fans the polygons itself.
    params.walkableHeight = cfg.walkableHeight * cfg.ch;
    params.walkableRadius = input.agentRadius;
    params.walkableClimb = cfg.walkableClimb * cfg.ch;
    rcVcopy(params.bmin, parts.mesh->bmin);
    rcVcopy(params.bmax, parts.mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree over the polygons' bounds lets a box search pass over those far away.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "could not make the Detour data";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the buffer to the mesh once init succeeds. Until then it belongs to
    // this function, hence the dtFree on failure; afterwards Impl's destructor releases it along
    // with the mesh.
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "could not start the Detour mesh";
        return nullptr;
    }
    impl->query = dtAllocNavMeshQuery();
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, kMaxNodes))) {
        error = "could not start the Detour query";
        return nullptr;
    }
    // Walkable and not closed: the rule that Nearest, FindPath and MoveAlongSurface share. Switch
    // changes only polygon flags, so the filter itself stays as set here.
    impl->filter.setIncludeFlags(kWalkFlag);
    impl->filter.setExcludeFlags(kClosedFlag);

    const size_t partCount = input.doors.size() + input.obstacleAreas.size();
    impl->doorCount = input.doors.size();
    impl->partPolygons.resize(partCount);
    impl->partClosed.assign(partCount, false);
    impl->closedBy.assign(static_cast<size_t>(parts.mesh->npolys), 0);
    // Detour keeps Recast's polygons in their order, in one tile.
    const dtNavMesh& built = *impl->mesh;
    impl->base = built.getPolyRefBase(built.getTile(0));
    for (int i = 0; i < parts.mesh->npolys; ++i) {
        int area = parts.mesh->areas[i];
        size_t region = parts.mesh->regs[i];
        // Plain floor has id 63 and belongs to no part.
        if (area < kFirstSwitchArea || area >= kFirstSwitchArea + kSwitchAreas) continue;
        int set = region < regionSet.size() ? regionSet[region] : -1;
        // A polygon merged across regions has region 0, whose slot is -1, so the cell at its
        // centre decides instead.
        if (set < 0) set = CentreSet(*parts.mesh, i, *parts.compact, cover);
        if (set < 0) continue;
        // The index fills the low bits of base, so polygon 7 becomes base + 7. A polygon covered
        // by two parts is listed under both, which is why Switch counts.
        for (uint32_t part : cover.sets[static_cast<size_t>(set)])
            impl->partPolygons[part].push_back(impl->base | static_cast<dtPolyRef>(i));
    }
    return std::unique_ptr<NavMeshData>(new NavMeshData(std::move(impl)));
}

// Searches open polygons only, because Nearest goes through the shared filter; a point on closed
// ground is moved to open ground or not found.
std::optional<NavMeshData::Location> NavMeshData::FindNearest(Vector2 point, float searchRadius) const {
    float nearest[3];
    dtPolyRef ref = _impl->Nearest(point, searchRadius, nearest);
    if (!ref) return std::nullopt;
    return Location{ref, To2(nearest)};
}

std::optional<NavMeshData::Location> NavMeshData::FindWayOut(Vector2 point, float searchRadius) const {
    // The widening loop at the end stops by comparing radius with whole, and a comparison with NaN
    // is false, so values that are not finite are turned away first.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(searchRadius))
        return std::nullopt;
    // Unlike the shared filter, this one also accepts closed polygons. It shows whether the ground
    // nearest the point is closed; if it is open, there is nothing to leave and the result is
    // empty.
    dtQueryFilter any;
    any.setIncludeFlags(kWalkFlag);
    any.setExcludeFlags(0);
    float center[3], extents[3] = {searchRadius, 1.0f, searchRadius}, nearest[3];
    To3(point, center);
    dtPolyRef ref = 0;
    if (dtStatusFailed(_impl->query->findNearestPoly(center, extents, &any, &ref, nearest)) || !ref ||
        IsOpen(ref))
        return std::nullopt;
    // Out the way one would walk: through the closed polygons joined to this one, to the nearest
    // point of an open polygon bordering them. The nearest open point as the crow flies may lie
    // beyond a wall, in another room.
    const dtNavMesh& mesh = *_impl->mesh;
    std::vector<dtPolyRef>& seen = _impl->refs;
    // Serves both as the queue and as the record of polygons already met. The loop goes by index
    // because push_back may move the elements while it runs.
    seen.assign(1, ref);
    dtPolyRef best = 0;
    float bestPoint[3] = {0, 0, 0}, bestDistance = 0;
    for (size_t at = 0; at < seen.size(); ++at) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh.getTileAndPolyByRefUnsafe(seen[at], &tile, &poly);
        for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next) {
            const dtPolyRef next = tile->links[i].ref;
            if (!next || std::find(seen.begin(), seen.end(), next) != seen.end()) continue;
            const dtMeshTile* nextTile = nullptr;
            const dtPoly* nextPoly = nullptr;
            mesh.getTileAndPolyByRefUnsafe(next, &nextTile, &nextPoly);
            if ((nextPoly->flags & kWalkFlag) == 0) continue;
            seen.push_back(next);
            if ((nextPoly->flags & kClosedFlag) != 0) continue;  // still closed: walk on through it
            float point3[3];
            // Measured from the point asked about, not from the polygon the search came through,
            // so the distances of different candidates can be compared.
            if (dtStatusFailed(_impl->query->closestPointOnPoly(next, center, point3, nullptr))) continue;
            const float distance = dtVdist2DSqr(point3, center);
            if (!best || distance < bestDistance) {
                best = next;
                bestDistance = distance;
                dtVcopy(bestPoint, point3);
            }
        }
    }
    if (best) return Location{best, To2(bestPoint)};
    // Closed all round (an island of closed ground): the nearest open point, wider and wider,
    // until the search covers the whole mesh.
    const dtMeshHeader* header = static_cast<const dtNavMesh&>(*_impl->mesh).getTile(0)->header;
    // The greatest distance along one axis from the point to a side of the mesh's bounds. For
    // bounds 0 to 10 both ways and point (2, 3) it is 8, and a box reaching 8 each way covers
    // them.
    float whole = std::max({std::fabs(point.x - header->bmin[0]), std::fabs(point.x - header->bmax[0]),
                            std::fabs(point.y - header->bmin[2]), std::fabs(point.y - header->bmax[2])});
    // With a search radius of 2 and whole at 8, the radii tried are 4 and 8. The lower limit of
    // 0.5 matters for a radius of 0, which doubling would leave at 0 for ever.
    for (float radius = std::max(searchRadius, 0.5f) * 2;; radius *= 2) {
        radius = std::min(radius, whole);
        if (dtPolyRef open = _impl->Nearest(point, radius, nearest)) return Location{open, To2(nearest)};
        if (radius >= whole) return std::nullopt;
    }
}

// Complete means the corridor reaches the open point nearest target, which may lie short of target
// itself. Partial means it ends at the best point found on the way. Failed means no open ground
// near target, no start polygon or a failed query; end is then not written.
NavMeshData::PathResult NavMeshData::FindPath(const Location& start, Vector2 target, float searchRadius,
                                              std::vector<uint64_t>& corridor, Vector2& end) const {
    corridor.clear();
    float targetOnMesh[3];
    dtPolyRef endRef = _impl->Nearest(target, searchRadius, targetOnMesh);
    if (!endRef || !start.polygon) return PathResult::Failed;
    float startPos[3];
    To3(start.position, startPos);
    dtPolyRef path[kMaxCorridor];
    int count = 0;
    dtStatus status = _impl->query->findPath(static_cast<dtPolyRef>(start.polygon), endRef, startPos,
                                             targetOnMesh, &_impl->filter, path, &count, kMaxCorridor);
    if (dtStatusFailed(status) || count == 0) return PathResult::Failed;
    corridor.assign(path, path + count);
    // The last polygon tells the outcome: neither a search that could not get through nor a
    // corridor cut at 512 polygons ends in endRef.
    bool partial = path[count - 1] != endRef;
    if (!partial) {
        end = To2(targetOnMesh);
        return PathResult::Complete;
    }
    float closest[3];
    float targetPos[3];
    // From here on distances go to the target asked for, not to the point it was moved to, as that
    // one was not reached.
    To3(target, targetPos);
    if (dtStatusFailed(_impl->query->closestPointOnPoly(path[count - 1], targetPos, closest, nullptr)))
        return PathResult::Failed;
    // Detour ends a partial path in the polygon its search entered nearest the target, which
    // need not hold the nearest point: walk on through open neighbours while they come nearer.
    const dtNavMesh& mesh = *_impl->mesh;
    float best = dtVdist2DSqr(closest, targetPos);
    // Each round appends the neighbour whose nearest point beats best by the most. With the path's
    // end at squared distance 9 and neighbours at 6.25 and 4, the second is taken. As best has to
    // fall by more than 1e-6 each time and the corridor has a limit, the walk comes to an end.
    while (count < kMaxCorridor) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh.getTileAndPolyByRefUnsafe(path[count - 1], &tile, &poly);
        dtPolyRef next = 0;
        float nextPoint[3] = {0, 0, 0};
        for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next) {
            dtPolyRef ref = tile->links[i].ref;
            const dtMeshTile* nextTile = nullptr;
            const dtPoly* nextPoly = nullptr;
            // Polygons already in the corridor are passed over, so the walk does not double back.
            if (!ref || std::find(path, path + count, ref) != path + count) continue;
            mesh.getTileAndPolyByRefUnsafe(ref, &nextTile, &nextPoly);
            if ((nextPoly->flags & kWalkFlag) == 0 || (nextPoly->flags & kClosedFlag) != 0) continue;
            float point[3];
            if (dtStatusFailed(_impl->query->closestPointOnPoly(ref, targetPos, point, nullptr))) continue;
            float distance = dtVdist2DSqr(point, targetPos);
            if (distance < best - 1e-6f) {
                best = distance;
                next = ref;
                dtVcopy(nextPoint, point);
            }
        }
        if (!next) break;
        path[count++] = next;
        dtVcopy(closest, nextPoint);
    }
    // Assigned once more, since the walk may have added polygons to the path.
    corridor.assign(path, path + count);
    end = To2(closest);
    return PathResult::Partial;
}

void NavMeshData::StraightPath(Vector2 from, Vector2 end, const std::vector<uint64_t>& corridor,
                               std::vector<Vector2>& corners, int maxCorners) const {
    // An empty result stands for an empty corridor or a failed query. Otherwise the list begins at
    // from and holds the turns in order, up to maxCorners points. The caller has to cope with an
    // empty list; NavMeshAgent's Plan then uses the end point.
    corners.clear();
    if (corridor.empty() || maxCorners <= 0) return;
    std::vector<dtPolyRef>& refs = _impl->refs;
    refs.assign(corridor.begin(), corridor.end());
    float a[3], b[3];
    To3(from, a);
    To3(end, b);
    std::vector<float>& points = _impl->points;
    // Three floats per corner. The buffer only grows, so later calls with the same limit do not
    // allocate.
    if (points.size() < static_cast<size_t>(maxCorners) * 3) points.resize(static_cast<size_t>(maxCorners) * 3);
    int count = 0;
    if (dtStatusFailed(_impl->query->findStraightPath(a, b, refs.data(), static_cast<int>(refs.size()),
                                                      points.data(), nullptr, nullptr, &count, maxCorners)))
        return;
    for (int i = 0; i < count; ++i) corners.push_back(To2(&points[static_cast<size_t>(i) * 3]));
}

// Moves towards target as far as open polygons allow, sliding along their edges. The polygon and
// point returned serve as the start of the next move. If the query fails, start comes back
// unchanged and visited stays empty, so the caller stands still.
NavMeshData::Location NavMeshData::MoveAlongSurface(const Location& start, Vector2 target,
                                                    std::vector<uint64_t>& visited) const {
    visited.clear();
    float a[3], b[3], result[3];
    To3(start.position, a);
    To3(target, b);
    dtPolyRef refs[32];
    int count = 0;
    if (dtStatusFailed(_impl->query->moveAlongSurface(static_cast<dtPolyRef>(start.polygon), a, b,
                                                      &_impl->filter, result, refs, &count, 32)) ||
        count == 0)
        return start;
    visited.assign(refs, refs + count);
    return Location{refs[count - 1], To2(result)};
}

// Measures between points on the mesh; the gaps from from and to to the mesh are not counted.
// Corners (0, 0), (3, 0) and (3, 4) give 7. A partial path also yields a length, so a caller that
// needs to arrive has to look at partial.
std::optional<float> NavMeshData::PathLength(Vector2 from, Vector2 to, float searchRadius,
                                             bool* partial) const {
    auto start = FindNearest(from, searchRadius);
    if (!start) return std::nullopt;
    std::vector<uint64_t> corridor;
    Vector2 end;
    PathResult result = FindPath(*start, to, searchRadius, corridor, end);
    // Reached only when a start was found, so the caller's variable keeps its old value otherwise.
    if (partial) *partial = result == PathResult::Partial;
    if (result == PathResult::Failed) return std::nullopt;
    std::vector<Vector2> corners;
    StraightPath(start->position, end, corridor, corners, 256);
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += Vector2::Distance(corners[i - 1], corners[i]);
    return length;
}

size_t NavMeshData::DoorCount() const {
    return _impl->doorCount;
}

bool NavMeshData::IsDoorClosed(size_t door) const {
    // A number out of range reads as not closed.
    return door < _impl->doorCount && _impl->partClosed[door];
}

const std::vector<uint64_t>& NavMeshData::DoorPolygons(size_t door) const {
    // Returned by reference for a number out of range, so it has to outlive the call.
    static const std::vector<uint64_t> none;
    return door < _impl->doorCount ? _impl->partPolygons[door] : none;
}

bool NavMeshData::SetDoorClosed(size_t door, bool closed, std::vector<uint64_t>* closedPolygons) {
    // The range check keeps a door number from reaching the obstacle areas, which follow the doors
    // in the same lists. The result is true only when the state changed.
    return door < _impl->doorCount && _impl->Switch(door, closed, closedPolygons);
}

size_t NavMeshData::ObstacleAreaCount() const {
    return _impl->partClosed.size() - _impl->doorCount;
}

bool NavMeshData::IsObstacleAreaClosed(size_t area) const {
    // Areas come after the doors: with 3 doors, area 0 is part 3.
    return area < ObstacleAreaCount() && _impl->partClosed[_impl->doorCount + area];
}

const std::vector<uint64_t>& NavMeshData::ObstacleAreaPolygons(size_t area) const {
    static const std::vector<uint64_t> none;
    return area < ObstacleAreaCount() ? _impl->partPolygons[_impl->doorCount + area] : none;
}

bool NavMeshData::SetObstacleAreaClosed(size_t area, bool closed, std::vector<uint64_t>* closedPolygons) {
    return area < ObstacleAreaCount() && _impl->Switch(_impl->doorCount + area, closed, closedPolygons);
}

bool NavMeshData::IsOpen(uint64_t polygon) const {
    unsigned short flags = 0;
    // A reference that Detour rejects counts as not open.
    if (dtStatusFailed(_impl->mesh->getPolyFlags(static_cast<dtPolyRef>(polygon), &flags))) return false;
    return (flags & kWalkFlag) != 0 && (flags & kClosedFlag) == 0;
}

int NavMeshData::PolygonCount() const {
    const dtNavMesh& mesh = *_impl->mesh;
    const dtMeshTile* tile = mesh.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

std::vector<std::vector<Vector2>> NavMeshData::Polygons() const {
    std::vector<std::vector<Vector2>> out;
    const dtNavMesh& mesh = *_impl->mesh;
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->header) return out;
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        std::vector<Vector2> outline;
        // The polygon holds vertex indices, and a vertex takes three floats in the tile's array.
        for (int k = 0; k < poly.vertCount; ++k) outline.push_back(To2(&tile->verts[poly.verts[k] * 3]));
        out.push_back(std::move(outline));
    }
    return out;
}

// Lists the edges where open ground ends. Only open polygons are visited, so an edge shared with a
// closed part comes up once, from its open side.
std::vector<std::pair<Vector2, Vector2>> NavMeshData::BoundaryEdges() const {
    std::vector<std::pair<Vector2, Vector2>> out;
    const dtNavMesh& mesh = *_impl->mesh;
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->header) return out;
    auto open = [&](int index) { return (tile->polys[index].flags & kClosedFlag) == 0; };
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (!open(i)) continue;
        for (int k = 0; k < poly.vertCount; ++k) {
            // One tile: a neighbour is its index plus one. A closed door's edge counts as outer.
            int neighbour = poly.neis[k];
            // A neighbour value of 5 means polygon 4, and 0 means none. An edge between two open
            // polygons lies inside the walkable ground and is left out.
            if (neighbour != 0 && (neighbour & DT_EXT_LINK) == 0 && open(neighbour - 1)) continue;
            if (neighbour != 0 && (neighbour & DT_EXT_LINK) != 0) continue;
            int next = (k + 1) % poly.vertCount;
            out.emplace_back(To2(&tile->verts[poly.verts[k] * 3]), To2(&tile->verts[poly.verts[next] * 3]));
        }
    }
    return out;
}

}  // namespace nk
