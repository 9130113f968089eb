// The Recast bake (heightfield, regions, contours, polygons, detail) and the
// Detour queries behind NavMesh. Each bake stage frees what it no longer
// needs at once; nothing of Recast outlives Bake.
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace engine::nav {

namespace {

// Grids beyond this many cells a side are refused: Detour stores vertex
// coordinates in 16 bits, and a mistyped size would otherwise eat memory.
constexpr int kMaxGridSide = 4096;
// Detour's own limit per polygon is 6 as well, and dtCreateNavMeshData refuses a larger nvp.
constexpr int kMaxVertsPerPoly = 6;
// Caps both the polygon corridor and the corners of a path. A longer corridor is cut here, so its
// last polygon is not the goal and the path counts as partial.
constexpr int kMaxPathPolys = 256;
constexpr int kQueryNodes = 2048;
// Bake sets this flag on the polygons and the query filter asks for it; the two must match or no
// polygon would be found.
constexpr unsigned short kWalkFlag = 1;

// Recast objects must go back through their own free function. Holding them in unique_ptr with
// this deleter lets each early return in Bake release what was built so far.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns the first problem found, or an empty string when the input can be baked. The order
// matters: the cell size is checked before it is used as a divisor.
std::string CheckInput(const BakeInput& in, const BakeSettings& s) {
  if (!Finite(in.boundsMin) || !Finite(in.boundsMax) || !(in.boundsMax.x > in.boundsMin.x) ||
      !(in.boundsMax.y > in.boundsMin.y) || !(in.boundsMax.z > in.boundsMin.z))
    return "the bounds are empty or not finite";
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !std::isfinite(s.cellSize) || !std::isfinite(s.cellHeight))
    return "cell size and cell height must be above 0";
  // Written as negated comparisons so that NaN, which fails every comparison, is refused too.
  if (!(s.agentHeight > 0) || !(s.agentRadius >= 0) || !(s.maxClimb >= 0) || !(s.maxSlope > 0 && s.maxSlope < 90))
    return "agent height must be above 0, radius and climb at least 0, slope between 0 and 90 degrees";
  // Only x and z span the grid. At a cell size of 0.2, a side of 800 gives 4000 cells and passes,
  // while 1000 gives 5000 and is refused.
  const double w = (in.boundsMax.x - in.boundsMin.x) / s.cellSize, h = (in.boundsMax.z - in.boundsMin.z) / s.cellSize;
  if (w > kMaxGridSide || h > kMaxGridSide) {
    std::ostringstream m;
    m << "the grid would be " << std::ceil(w) << " x " << std::ceil(h) << " cells (at most " << kMaxGridSide
      << " a side): raise the cell size or shrink the volume";
    return m.str();
  }
  if (in.triangles.empty()) return "there is no geometry inside the bounds";
  if (in.triangles.size() % 3 != 0) return "the triangle list is not a multiple of 3";
  // MarkWalkable indexes the vertices without checking, so bad indices have to be caught here.
  for (int i : in.triangles)
    if (i < 0 || static_cast<size_t>(i) >= in.vertices.size()) return "a triangle names a vertex that does not exist";
  for (Vector3 v : in.vertices)
    if (!Finite(v)) return "a vertex is not finite";
  return {};
}

// Walkable by slope whichever way the triangle is wound: mesh colliders are
// two-sided, and a floor authored upside down is still a floor.
void MarkWalkable(const BakeInput& in, float maxSlope, std::vector<unsigned char>& areas) {
  // Slopes are compared as cosines, which shrink as the slope grows: a 45 degree limit gives
  // 0.707, and a 30 degree slope at 0.866 passes.
  const float cosLimit = std::cos(maxSlope * 3.14159265f / 180.0f);
  const size_t n = in.triangles.size() / 3;
  // One entry per triangle, as rcRasterizeTriangles expects. Triangles without area have a zero
  // normal and keep this null mark.
  areas.assign(n, RC_NULL_AREA);
  for (size_t t = 0; t < n; ++t) {
    Vector3 a = in.vertices[in.triangles[t * 3]], b = in.vertices[in.triangles[t * 3 + 1]],
            c = in.vertices[in.triangles[t * 3 + 2]];
    Vector3 nrm = Vector3::Cross(b - a, c - a);
    float len = nrm.magnitude();
    if (len > 0 && std::fabs(nrm.y) / len > cosLimit) areas[t] = RC_WALKABLE_AREA;
  }
}

}  // namespace

// Owns the Detour mesh and query and keeps their types out of the header. query is set only near
// the end of Bake, so baked() can use it as the sign of a usable mesh.
struct NavMesh::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  int polys = 0;
  dtQueryFilter filter;
  // Scratch of the queries, sized once so a query allocates only its result.
  mutable dtPolyRef polyPath[kMaxPathPolys];
  // Three floats per corner. The const queries write to this scratch, so calls on one NavMesh must
  // not overlap.
  mutable float straight[kMaxPathPolys * 3];

  Impl() {
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
  }
  ~Impl() { Clear(); }
  // The query points into the mesh and therefore goes first. Detour's free functions accept null,
  // and resetting the pointers makes repeated calls harmless, including the one from the
  // destructor.
  void Clear() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    polys = 0;
  }
  // Looks for polygons in a box extending reach each way on every axis, not in a sphere. Detour
  // reports success even when the box holds none and leaves ref at 0, hence the second test.
  bool Nearest(Vector3 p, float reach, dtPolyRef& ref, float* onMesh) const {
    const float ext[3] = {reach, reach, reach};
    const float pos[3] = {p.x, p.y, p.z};
    ref = 0;
    return dtStatusSucceed(query->findNearestPoly(pos, ext, &filter, &ref, onMesh)) && ref != 0;
  }
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
NavMesh::~NavMesh() = default;

void NavMesh::Clear() { impl_->Clear(); }
bool NavMesh::baked() const { return impl_->query != nullptr; }
int NavMesh::polygonCount() const { return impl_->polys; }

// Checks the input, runs the Recast stages from voxels to polygons, then packs the result for
// Detour. The old mesh is dropped first, so a failure at any stage leaves the object empty.
bool NavMesh::Bake(const BakeInput& in, const BakeSettings& s, std::string& error) {
  Clear();
  error = CheckInput(in, s);
  if (!error.empty()) return false;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Recast takes agent sizes in whole cells. Height and radius round up and climb rounds down, so
  // the agent is never treated as smaller or more able than asked: radius 0.5 at cell size 0.2 is
  // 2.5, so 3 cells or 0.6.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // A world length of 12 turned into cells, 60 at a cell size of 0.2; longer border edges are
  // split.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas count cells, so they shrink with the cell size: at 0.2, 64 cells cover 2.56
  // square metres and 400 cover 16.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  const float bmin[3] = {in.boundsMin.x, in.boundsMin.y, in.boundsMin.z};
  const float bmax[3] = {in.boundsMax.x, in.boundsMax.y, in.boundsMax.z};
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  // Needs the bounds and cell size set above; the heightfield is created with the width and height
  // it works out.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  std::vector<unsigned char> areas;
  MarkWalkable(in, s.maxSlope, areas);
  std::vector<float> verts(in.vertices.size() * 3);
  for (size_t i = 0; i < in.vertices.size(); ++i) {
    verts[i * 3] = in.vertices[i].x;
    verts[i * 3 + 1] = in.vertices[i].y;
    verts[i * 3 + 2] = in.vertices[i].z;
  }
  const int nv = static_cast<int>(in.vertices.size()), nt = static_cast<int>(in.triangles.size() / 3);

  Heightfield hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "could not create the heightfield";
    return false;
  }
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, in.triangles.data(), areas.data(), nt, *hf, cfg.walkableClimb)) {
    error = "could not rasterise the geometry";
    return false;
  }
  // Low obstacles such as kerbs become walkable first, then ledges and spots with too little
  // headroom are removed. Run after the ledge filter, the first step could undo its work.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  Compact chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
    error = "could not build the compact heightfield";
    return false;
  }
  // The compact field holds all that later stages read.
  hf.reset();
  // Shrinks the floor by the agent's radius, so that queries can treat the agent as a point and
  // paths may run right along polygon edges.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    error = "could not erode the walkable area";
    return false;
  }
  // Monotone regions: the fastest partition and enough for open floors; it
  // needs no distance field.
  if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "could not build regions";
    return false;
  }
  Contours cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    error = "could not build contours";
    return false;
  }
  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    error = "could not build polygons";
    return false;
  }
  cset.reset();
  Detail dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "could not build the detail mesh";
    return false;
  }
  // Kept until now because the detail mesh samples its heights from it.
  chf.reset();
  // Recast can succeed with no polygons at all, so this case needs its own test.
  if (pmesh->npolys == 0) {
    error = "nothing inside the bounds is walkable for the agent (too steep, too low, or narrower than its radius)";
    return false;
  }
  // Recast leaves the flags at 0, which the filter would reject; they must be set before the data
  // is packed.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = kWalkFlag;

  dtNavMeshCreateParams p;
  // Fields not set below, such as those for off-mesh links, must read as zero.
  std::memset(&p, 0, sizeof(p));
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // World units here, unlike the cell counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.maxClimb;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  // The tree speeds up the box lookup behind findNearestPoly.
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&p, &data, &dataSize)) {
    error = "could not pack the navigation data (too many vertices for one tile)";
    return false;
  }
  impl_->mesh = dtAllocNavMesh();
  if (!impl_->mesh || dtStatusFailed(impl_->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    // With DT_TILE_FREE_DATA an initialised mesh frees the buffer along with its tile. When no
    // mesh was allocated there is no such owner, so it is freed here.
    if (!impl_->mesh) dtFree(data);
    Clear();
    error = "could not initialise the navigation mesh";
    return false;
  }
  impl_->query = dtAllocNavMeshQuery();
  if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh, kQueryNodes))) {
    Clear();
    error = "could not initialise the path query";
    return false;
  }
  impl_->polys = pmesh->npolys;
  return true;
}

// out is written only on success.
bool NavMesh::SamplePosition(Vector3 p, float maxDistance, Vector3& out) const {
  if (!baked() || !Finite(p)) return false;
  dtPolyRef ref;
  float q[3];
  if (!impl_->Nearest(p, maxDistance, ref, q)) return false;
  out = {q[0], q[1], q[2]};
  return true;
}

// Runs the partial search and turns an incomplete result into an error.
void NavMesh::FindPath(Vector3 start, Vector3 end, Path& out, float searchDistance) const {
  bool partial = false;
  FindPathPartial(start, end, out, partial, searchDistance);
  if (!out.error && partial) out.Fail("the end cannot be reached from the start");
}

// Snaps both ends to the mesh, finds a corridor of polygons between them, then pulls it straight
// into corner points. Each failure is reported through out.
void NavMesh::FindPathPartial(Vector3 start, Vector3 end, Path& out, bool& partial, float searchDistance) const {
  partial = false;
  if (!baked()) return out.Fail("no navigation mesh");
  if (!Finite(start) || !Finite(end)) return out.Fail("the start or the end is not finite");
  dtPolyRef a, b;
  float sa[3], sb[3];
  if (!impl_->Nearest(start, searchDistance, a, sa)) return out.Fail("the start is not on the navigation mesh");
  if (!impl_->Nearest(end, searchDistance, b, sb)) return out.Fail("the end is not on the navigation mesh");
  int n = 0;
  // Detour also succeeds when it cannot reach b, giving the corridor to the polygon it got closest
  // with; the last entry tells the two cases apart.
  dtStatus st = impl_->query->findPath(a, b, sa, sb, &impl_->filter, impl_->polyPath, &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) return out.Fail("no path between the start and the end");
  float target[3] = {sb[0], sb[1], sb[2]};
  if (impl_->polyPath[n - 1] != b) {
    // The search stopped short: head for the point of the last polygon nearest the end.
    partial = true;
    // sb lies on another polygon, so it is moved onto the last one reached, where the corridor
    // ends.
    impl_->query->closestPointOnPoly(impl_->polyPath[n - 1], sb, target, nullptr);
  }
  int corners = 0;
  st = impl_->query->findStraightPath(sa, target, impl_->polyPath, n, impl_->straight, nullptr, nullptr, &corners,
                                      kMaxPathPolys);
  if (dtStatusFailed(st) || corners == 0) return out.Fail("no straight path between the start and the end");
  // Clears an error left by an earlier use of the same Path, since FindPath tests the flag
  // afterwards.
  out.error = false;
  out.errorLog.clear();
  out.vectorPath.resize(static_cast<size_t>(corners));
  for (int i = 0; i < corners; ++i)
    out.vectorPath[static_cast<size_t>(i)] = {impl_->straight[i * 3], impl_->straight[i * 3 + 1],
                                              impl_->straight[i * 3 + 2]};
}

}  // namespace engine::nav
