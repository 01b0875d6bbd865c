#include "engine/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace nk {
namespace {
constexpr float kCellHeight = 0.1f;
constexpr float kFloorY = 0;
constexpr int kMaxNodes = 2048;
constexpr int kMaxCorridor = 512;
constexpr unsigned short kWalkFlag = 1;
constexpr unsigned short kClosedFlag = 2;  // a closed door's polygon: the filter leaves it out
// Doors get area ids 1..62 (0 is nothing, 63 plain floor), so neighbouring doors never share
// polygons; beyond 62 doors the ids repeat and the nearest door of the id takes the polygon.
constexpr unsigned char kFirstDoorArea = 1;
constexpr int kDoorAreas = RC_WALKABLE_AREA - 1;

void To3(Vector2 p, float* out) {
    out[0] = p.x;
    out[1] = kFloorY;
    out[2] = p.y;
}
Vector2 To2(const float* v) {
    return {v[0], v[2]};
}

unsigned char DoorArea(size_t door) {
    return static_cast<unsigned char>(kFirstDoorArea + door % kDoorAreas);
}

// A convex polygon grown by r on every side, its corners rounded by three points of the arc:
// about the ground a carved obstacle takes once the agent's radius is kept from it.
std::vector<Vector2> Grown(const std::vector<Vector2>& polygon, float r) {
    const size_t n = polygon.size();
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = polygon[i], b = polygon[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    const float outward = area >= 0 ? 1.0f : -1.0f;
    auto normal = [&](Vector2 a, Vector2 b) {
        Vector2 d = b - a;
        float length = d.Length();
        if (length <= 0) return Vector2{};
        return Vector2{d.y, -d.x} * (outward / length);
    };
    std::vector<Vector2> out;
    for (size_t i = 0; i < n; ++i) {
        Vector2 here = polygon[i];
        Vector2 from = normal(polygon[(i + n - 1) % n], here), to = normal(here, polygon[(i + 1) % n]);
        out.push_back(here + from * r);
        Vector2 half = from + to;
        float length = half.Length();
        if (length > 1e-3f) out.push_back(here + half * (r / length));
        out.push_back(here + to * r);
    }
    return out;
}

Vector2 DoorCenter(const NavMeshBuildInput::Door& door) {
    if (door.polygon.empty()) return door.circle.center;
    Vector2 sum;
    for (Vector2 p : door.polygon) sum = sum + p;
    return sum / static_cast<float>(door.polygon.size());
}

// Frees Recast's intermediate results however the build ends.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* mesh = nullptr;
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(mesh);
    }
};
}  // namespace

struct NavMeshData::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    std::vector<std::vector<uint64_t>> doorPolygons;
    std::vector<bool> doorClosed;
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    dtPolyRef Nearest(Vector2 point, float searchRadius, float* nearest) const {
        float center[3], extents[3] = {searchRadius, 1.0f, searchRadius};
        To3(point, center);
        dtPolyRef ref = 0;
        if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, nearest))) return 0;
        return ref;
    }
};

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
NavMeshData::~NavMeshData() = default;

std::unique_ptr<NavMeshData> NavMeshData::Build(const NavMeshBuildInput& input, std::string& error) {
    if (input.floor.empty()) {
        error = "no walkable floor";
        return nullptr;
    }
    Rect2D bounds = input.floor.front();
    for (const auto& r : input.floor) bounds = bounds.Union(r);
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
    cfg.walkableHeight = 10;
    cfg.walkableClimb = 2;
    cfg.walkableRadius = static_cast<int>(std::ceil(input.agentRadius / cfg.cs - 1e-4f));
    cfg.maxEdgeLen = 0;
    cfg.maxSimplificationError = cfg.cs * 0.5f;
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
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
        float pos[3] = {circle.center.x, kFloorY - 1, circle.center.y};
        rcMarkCylinderArea(&ctx, pos, circle.radius, 3, RC_NULL_AREA, *parts.compact);
    }
    // After the marks, so the agent keeps its radius from walls and obstacles too.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact)) {
        error = "could not erode the walkable area";
        return nullptr;
    }
    // Doors after the erosion, grown by the radius: closed, they leave out what carving them would.
    for (size_t d = 0; d < input.doors.size(); ++d) {
        const auto& door = input.doors[d];
        if (door.polygon.size() >= 3) {
            std::vector<float> pv;
            for (Vector2 p : Grown(door.polygon, input.agentRadius)) {
                pv.push_back(p.x);
                pv.push_back(kFloorY);
                pv.push_back(p.y);
            }
            rcMarkConvexPolyArea(&ctx, pv.data(), static_cast<int>(pv.size() / 3), kFloorY - 1, kFloorY + 2,
                                 DoorArea(d), *parts.compact);
        } else if (door.polygon.empty() && door.circle.radius > 0) {
            float pos[3] = {door.circle.center.x, kFloorY - 1, door.circle.center.y};
            rcMarkCylinderArea(&ctx, pos, door.circle.radius + input.agentRadius, 3, DoorArea(d),
                               *parts.compact);
        }
    }
    if (!rcBuildDistanceField(&ctx, *parts.compact) ||
        !rcBuildRegions(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build regions";
        return nullptr;
    }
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
    for (int i = 0; i < parts.mesh->npolys; ++i)
        parts.mesh->flags[i] = parts.mesh->areas[i] != RC_NULL_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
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
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "could not make the Detour data";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->mesh = dtAllocNavMesh();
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
    impl->filter.setIncludeFlags(kWalkFlag);
    impl->filter.setExcludeFlags(kClosedFlag);

    impl->doorPolygons.resize(input.doors.size());
    impl->doorClosed.assign(input.doors.size(), false);
    if (!input.doors.empty()) {
        std::vector<Vector2> centers;
        for (const auto& door : input.doors) centers.push_back(DoorCenter(door));
        const dtNavMesh& mesh = *impl->mesh;
        const dtMeshTile* tile = mesh.getTile(0);
        dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int i = 0; tile && tile->header && i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            int area = poly.getArea();
            if (area < kFirstDoorArea || area >= kFirstDoorArea + kDoorAreas) continue;
            Vector2 centroid;
            for (int k = 0; k < poly.vertCount; ++k)
                centroid = centroid + To2(&tile->verts[poly.verts[k] * 3]);
            centroid = centroid / static_cast<float>(std::max<int>(1, poly.vertCount));
            size_t best = input.doors.size();
            float bestDistance = 0;
            for (size_t d = static_cast<size_t>(area - kFirstDoorArea); d < input.doors.size();
                 d += kDoorAreas) {
                float distance = (centers[d] - centroid).SqrLength();
                if (best == input.doors.size() || distance < bestDistance) {
                    best = d;
                    bestDistance = distance;
                }
            }
            if (best < input.doors.size())
                impl->doorPolygons[best].push_back(base | static_cast<dtPolyRef>(i));
        }
    }
    return std::unique_ptr<NavMeshData>(new NavMeshData(std::move(impl)));
}

std::optional<NavMeshData::Location> NavMeshData::FindNearest(Vector2 point, float searchRadius) const {
    float nearest[3];
    dtPolyRef ref = _impl->Nearest(point, searchRadius, nearest);
    if (!ref) return std::nullopt;
    return Location{ref, To2(nearest)};
}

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
    bool partial = path[count - 1] != endRef;
    if (!partial) {
        end = To2(targetOnMesh);
        return PathResult::Complete;
    }
    float closest[3];
    float targetPos[3];
    To3(target, targetPos);
    if (dtStatusFailed(_impl->query->closestPointOnPoly(path[count - 1], targetPos, closest, nullptr)))
        return PathResult::Failed;
    // Detour ends a partial path in the polygon its search entered nearest the target, which
    // need not hold the nearest point: walk on through open neighbours while they come nearer.
    const dtNavMesh& mesh = *_impl->mesh;
    float best = dtVdist2DSqr(closest, targetPos);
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
    corridor.assign(path, path + count);
    end = To2(closest);
    return PathResult::Partial;
}

void NavMeshData::StraightPath(Vector2 from, Vector2 end, const std::vector<uint64_t>& corridor,
                               std::vector<Vector2>& corners, int maxCorners) const {
    corners.clear();
    if (corridor.empty() || maxCorners <= 0) return;
    std::vector<dtPolyRef> refs(corridor.begin(), corridor.end());
    float a[3], b[3];
    To3(from, a);
    To3(end, b);
    std::vector<float> points(static_cast<size_t>(maxCorners) * 3);
    int count = 0;
    if (dtStatusFailed(_impl->query->findStraightPath(a, b, refs.data(), static_cast<int>(refs.size()),
                                                      points.data(), nullptr, nullptr, &count, maxCorners)))
        return;
    for (int i = 0; i < count; ++i) corners.push_back(To2(&points[static_cast<size_t>(i) * 3]));
}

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

std::optional<float> NavMeshData::PathLength(Vector2 from, Vector2 to, float searchRadius,
                                             bool* partial) const {
    auto start = FindNearest(from, searchRadius);
    if (!start) return std::nullopt;
    std::vector<uint64_t> corridor;
    Vector2 end;
    PathResult result = FindPath(*start, to, searchRadius, corridor, end);
    if (partial) *partial = result == PathResult::Partial;
    if (result == PathResult::Failed) return std::nullopt;
    std::vector<Vector2> corners;
    StraightPath(start->position, end, corridor, corners, 256);
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += Vector2::Distance(corners[i - 1], corners[i]);
    return length;
}

size_t NavMeshData::DoorCount() const {
    return _impl->doorPolygons.size();
}

bool NavMeshData::IsDoorClosed(size_t door) const {
    return door < _impl->doorClosed.size() && _impl->doorClosed[door];
}

const std::vector<uint64_t>& NavMeshData::DoorPolygons(size_t door) const {
    static const std::vector<uint64_t> none;
    return door < _impl->doorPolygons.size() ? _impl->doorPolygons[door] : none;
}

bool NavMeshData::SetDoorClosed(size_t door, bool closed, std::vector<uint64_t>* closedPolygons) {
    if (door >= _impl->doorClosed.size() || _impl->doorClosed[door] == closed) return false;
    _impl->doorClosed[door] = closed;
    for (uint64_t ref : _impl->doorPolygons[door]) {
        _impl->mesh->setPolyFlags(static_cast<dtPolyRef>(ref), closed ? kWalkFlag | kClosedFlag : kWalkFlag);
        if (closed && closedPolygons) closedPolygons->push_back(ref);
    }
    return true;
}

bool NavMeshData::IsOpen(uint64_t polygon) const {
    unsigned short flags = 0;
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
        for (int k = 0; k < poly.vertCount; ++k) outline.push_back(To2(&tile->verts[poly.verts[k] * 3]));
        out.push_back(std::move(outline));
    }
    return out;
}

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
            if (neighbour != 0 && (neighbour & DT_EXT_LINK) == 0 && open(neighbour - 1)) continue;
            if (neighbour != 0 && (neighbour & DT_EXT_LINK) != 0) continue;
            int next = (k + 1) % poly.vertCount;
            out.emplace_back(To2(&tile->verts[poly.verts[k] * 3]), To2(&tile->verts[poly.verts[next] * 3]));
        }
    }
    return out;
}

}  // namespace nk
