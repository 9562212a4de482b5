/*
 * Files colliders by their x/z bounds in a square grid of cells and answers sphere and ray queries
 * by testing exact shapes from the cells a query crosses. An edit runs Refresh, which derives
 * shape, bounds and flags, and then either GrowFor rebuilds the whole grid or Insert files the one
 * collider; Unlink must run while the slot still describes its old filing. Colliders too wide for
 * the grid or outside it go on one list that every query reads. Queries are const yet share the
 * stamps in `marks` and the `scratch` buffer, so they must run one at a time on a world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

// A collider over 8 by 8 cells is still filed in the grid; one over 9 by 8, which is 72, goes on
// the oversized list.
constexpr int kMaxCellsPerCollider = 64;
// The grid grows to hold what is placed outside it, up to this many cells a side
// (coarser cells beyond) and this extent; a collider farther out is checked by
// every query instead.
constexpr int kMaxCellsPerSide = 512;
// Compared with the side after its quarter of margin, so the contents may span about 26214 units
// before growth is refused.
constexpr float kMaxGridExtent = 32768.0f;
// Every cell has room for a few colliders from the start, so units walking into cells
// they have not been in before move no lists on the way; the spare slots are for the
// bigger rooms of cells where the fight crowds.
constexpr std::uint32_t kFirstCellRoom = 8;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Directions outside 0 to 2 are clamped, so -1 gives x and 7 gives z.
glm::vec3 AxisVector(int direction) {
    glm::vec3 axis(0.0f);
    axis[std::clamp(direction, 0, 2)] = 1.0f;
    return axis;
}

// Below this many entries a comparison sort is as quick as the passes of a radix sort.
constexpr std::size_t kRadixFrom = 40;

// Orders a query's (serial, index) entries by serial. Serials are unique, so every sort
// gives this one order; a wide sphere finds a hundred colliders, whose serials differ
// from the lowest by two or three bytes, so a radix sort over those bytes (counted in
// one read, a byte all entries share passed over) beats comparisons, which mispredict.
// The second half of `entries` is the passes' other buffer.
void SortBySerial(std::vector<std::pair<std::uint64_t, std::uint32_t>>& entries) {
    const std::size_t n = entries.size();
    // This return also covers the empty list, for which entries[0] below would not exist.
    if (n < kRadixFrom) {
        std::sort(entries.begin(), entries.end());
        return;
    }
    std::uint64_t low = entries[0].first;
    std::uint64_t high = low;
    for (const auto& e : entries) {
        low = std::min(low, e.first);
        high = std::max(high, e.first);
    }
    // Whole bytes needed for the widest difference: 0x1234 has 13 bits, so two passes. A full 64
    // bits gives eight, the rows `count` has.
    const int passes = (std::bit_width(high - low) + 7) / 8;
    std::uint32_t count[8][256];
    std::fill_n(&count[0][0], 256 * passes, 0u);
    // How often a byte value occurs does not depend on the order of the entries, so one read can
    // fill the counts for passes that run later.
    for (const auto& e : entries) {
        const std::uint64_t key = e.first - low;
        for (int p = 0; p < passes; ++p) ++count[p][(key >> (8 * p)) & 0xFF];
    }
    // Room to the power of two the entries' own growth would reach, twice over, so the
    // other buffer asks the heap for nothing the entries alone would not.
    if (entries.capacity() < 2 * n) entries.reserve(2 * std::bit_ceil(n));
    entries.resize(2 * n);
    // Taken after the resize, which may move the storage.
    auto* from = entries.data();
    auto* to = from + n;
    for (int p = 0; p < passes; ++p) {
        const int shift = 8 * p;
        std::uint32_t* place = count[p];
        // All entries share this byte, so the pass would only copy them in the same order. The
        // buffers are not swapped either, so `from` stays the current one.
        if (place[((from[0].first - low) >> shift) & 0xFF] == n) continue;
        std::uint32_t next = 0;
        // Turns counts into first positions: counts 3, 0, 2 become 0, 3, 3.
        for (int b = 0; b < 256; ++b) {
            const std::uint32_t here = place[b];
            place[b] = next;
            next += here;
        }
        // Entries with equal bytes keep their order, which is what lets a later pass on a higher
        // byte preserve the work of the lower ones.
        for (std::size_t i = 0; i < n; ++i) to[place[((from[i].first - low) >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    // After an odd number of passes that moved entries, the result lies in the second half, which
    // the resize below cuts off.
    if (from != entries.data()) std::copy(from, from + n, entries.data());
    entries.resize(n);
}

}  // namespace

// The centre offset is scaled, then rotated, then moved to the pose's position. Types other than
// box and sphere take the capsule path at the end, which stores a segment from a to b and a radius
// around it.
WorldShape MakeWorldShape(const ColliderDesc& desc, const Pose& pose) {
    WorldShape s;
    s.type = desc.type;
    glm::vec3 center = pose.position + pose.rotation * (pose.scale * desc.center);
    if (desc.type == ShapeType::Box) {
        s.center = center;
        s.axes = glm::mat3_cast(pose.rotation);
        // The absolute value keeps extents positive under a mirroring scale: size 2 at scale -3
        // gives a half extent of 3.
        s.halfExtents = glm::abs(pose.scale * desc.size) * 0.5f;
        return s;
    }
    if (desc.type == ShapeType::Sphere) {
        // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 at
        // scale (1, 2, -3) becomes 1.5.
        s.radius = std::fabs(desc.radius) * std::max(MaxAbs(pose.scale.x, pose.scale.y), std::fabs(pose.scale.z));
        s.a = s.b = center;
        return s;
    }
    int axis = std::clamp(desc.direction, 0, 2);
    // The radius follows the larger scale of the two axes across the capsule; for direction 1
    // these are 2 and 0.
    float radiusScale = MaxAbs(pose.scale[(axis + 1) % 3], pose.scale[(axis + 2) % 3]);
    s.radius = std::fabs(desc.radius) * radiusScale;
    // The height includes both caps: height 2 with radius 0.5 leaves a half segment of 0.5. A
    // capsule lower than its diameter gets 0, so a and b meet and it acts as a sphere.
    float halfSegment = std::max(0.0f, std::fabs(desc.height * pose.scale[axis]) * 0.5f - s.radius);
    glm::vec3 worldAxis = pose.rotation * AxisVector(axis);
    s.a = center - worldAxis * halfSegment;
    s.b = center + worldAxis * halfSegment;
    return s;
}

// Each world's edit counts start far from any other's.
std::uint64_t FirstEditOfNextWorld() {
    // The first world starts at 2^40 and the second at twice that, so sums from EditsOf of two
    // worlds stay apart until one has counted about 2^40 edits.
    static std::uint64_t worlds = 0;
    return ++worlds << 40;
}

// A cell size that is zero, negative or NaN becomes 4, and there is at least one cell a side. The
// grid starts centred on the world origin: 10 cells of 4 reach from -20 to 20.
PhysicsWorld::PhysicsWorld(float cellSize_, int cellsPerSide_)
    : cellSize(cellSize_ > 0.0f ? cellSize_ : 4.0f),
      cellsPerSide(std::max(1, cellsPerSide_)),
      firstEdit(FirstEditOfNextWorld()) {
    float half = cellSize * static_cast<float>(cellsPerSide) * 0.5f;
    // The y of `gridOrigin` holds a world z, here and in all the grid code.
    gridOrigin = glm::vec2(-half, -half);
    ResetCells();
}

// Empties the grid for the current cell count but leaves the slots alone, so the cell ranges they
// remember mean nothing until each is inserted again.
void PhysicsWorld::ResetCells() {
    const std::size_t count = static_cast<std::size_t>(cellsPerSide) * static_cast<std::size_t>(cellsPerSide);
    cells.Reset(count, kFirstCellRoom, count * kFirstCellRoom / 4);
    cellLayers.assign(count, CellLayers{});
    // One bit a cell, each row starting on a fresh word: 65 cells take two words, and x = 70 is
    // bit 6 of word 1.
    wordsPerRow = (cellsPerSide + 63) / 64;
    occupied.assign(static_cast<std::size_t>(wordsPerRow) * static_cast<std::size_t>(cellsPerSide), 0);
}

// An id fails once its collider is removed, and goes on failing when the slot is used again,
// because the new collider carries another generation.
const PhysicsWorld::Slot* PhysicsWorld::Find(ColliderId id) const {
    if (id.slot >= slots.size()) {
        return nullptr;
    }
    const Slot& s = slots[id.slot];
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

PhysicsWorld::Slot* PhysicsWorld::Find(ColliderId id) {
    return const_cast<Slot*>(static_cast<const PhysicsWorld*>(this)->Find(id));
}

ColliderId PhysicsWorld::AddCollider(const ColliderDesc& desc, const Pose& pose) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
        marks.emplace_back();
        // Every slot may come free at once: the free list never grows while slots leave.
        if (freeSlots.capacity() < slots.capacity()) freeSlots.reserve(slots.capacity());
    }
    // Taken only now, since emplace_back above may move the slots.
    Slot& s = slots[index];
    // Carried over the reset and raised by one, so ids of the slot's former collider do not match
    // the new one.
    std::uint32_t generation = s.generation + 1;
    s = Slot{};
    s.generation = generation;
    s.desc = desc;
    s.pose = pose;
    // Slot indices are reused but serials are not, so sorting by serial gives creation order.
    s.serial = nextSerial++;
    // Must be set before GrowFor, whose Refile skips slots that are not alive.
    s.alive = true;
    ++liveCount;
    marks[index].key = kNoKey;
    Refresh(index);
    // When GrowFor returns true, Refile has already filed this collider with the rest; inserting
    // it again would list it twice.
    if (!GrowFor(index)) Insert(index);
    return IdOf(index);
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
    if (!Find(id)) {
        return;
    }
    // Comes first, while the slot's cells and oversize flag still tell where the collider is
    // filed.
    Unlink(id.slot);
    Slot& s = slots[id.slot];
    NoteEdit(s.desc);
    s.alive = false;
    s.body.reset();
    --liveCount;
    freeSlots.push_back(id.slot);
    // Find already rejects the id here, so pairs naming it are dropped by comparing the ids
    // themselves.
    std::erase_if(openPairs, [&](const Pair& p) { return p.first == id || p.second == id; });
}

bool PhysicsWorld::Contains(ColliderId id) const { return Find(id) != nullptr; }

void PhysicsWorld::SetPose(ColliderId id, const Pose& pose) {
    Slot* s = Find(id);
    if (!s) {
        return;
    }
    s->pose = pose;
    // Refresh does not touch `cells`, only Insert does, so the old range is still there for Unlink
    // below.
    CellRange before = s->cells;
    bool wasOversize = s->oversize;
    Refresh(id.slot);
    CellRange after = RangeOf(s->bounds);
    bool nowOversize = s->oversize;
    bool sameCells = before.x0 == after.x0 && before.x1 == after.x1 && before.z0 == after.z0 && before.z1 == after.z1;
    // The common small move ends here: the same cells, or still on the oversized list, which
    // records no place. Layers cannot have changed either, as the description is the same.
    if (wasOversize == nowOversize && (nowOversize || sameCells)) {
        return;
    }
    s->oversize = wasOversize;  // unlink from where it was filed
    Unlink(id.slot);
    s->oversize = nowOversize;
    if (!GrowFor(id.slot)) Insert(id.slot);
}

void PhysicsWorld::SetDesc(ColliderId id, const ColliderDesc& desc) {
    Slot* s = Find(id);
    if (!s) {
        return;
    }
    // Has to precede Refresh, which may flip the oversize flag that tells Unlink where to look.
    Unlink(id.slot);
    // Counts the edit on the old layer, and Refresh counts it on the new one. A move from layer 3
    // to 5 thus shows in the sums for both.
    NoteEdit(s->desc);
    s->desc = desc;
    // A key filed under the old description is dropped, so keyed queries ask their filter about
    // this collider again.
    marks[id.slot].key = kNoKey;
    Refresh(id.slot);
    if (!GrowFor(id.slot)) Insert(id.slot);
}

// The pointer, like those from PoseOf and Shape, leads into `slots`: adding a collider may move
// it, and reusing the slot changes what it shows. Stale ids give null.
const ColliderDesc* PhysicsWorld::Desc(ColliderId id) const {
    const Slot* s = Find(id);
    return s ? &s->desc : nullptr;
}

const Pose* PhysicsWorld::PoseOf(ColliderId id) const {
    const Slot* s = Find(id);
    return s ? &s->pose : nullptr;
}

const WorldShape* PhysicsWorld::Shape(ColliderId id) const {
    const Slot* s = Find(id);
    return s ? &s->shape : nullptr;
}

std::optional<Aabb> PhysicsWorld::BoundsOf(ColliderId id) const {
    const Slot* s = Find(id);
    return s ? std::optional<Aabb>(s->bounds) : std::nullopt;
}

// A stale id gives 0, which looks the same as a collider whose owner is 0.
std::uint64_t PhysicsWorld::OwnerOf(ColliderId id) const {
    const Slot* s = Find(id);
    return s ? s->desc.owner : 0;
}

// Layers out of range are not counted, so edits to such colliders do not show in EditsOf unless
// the grid is rebuilt.
void PhysicsWorld::NoteEdit(const ColliderDesc& desc) {
    if (desc.layer >= 0 && desc.layer < kLayerCount) ++edits[desc.isTrigger ? 1 : 0][desc.layer];
}

// For one mask and trigger choice the sum only rises, so a caller can keep it and compare: an
// equal sum means no counted edit on those layers and no grid rebuild since. With `triggers`
// false, edits to triggers alone go unseen.
std::uint64_t PhysicsWorld::EditsOf(LayerMask mask, bool triggers) const {
    std::uint64_t sum = firstEdit + refiles;
    // Each step clears the lowest set bit, so mask 0b1010 visits layers 1 and 3.
    for (LayerMask left = mask; left != 0; left &= left - 1) {
        const int layer = std::countr_zero(left);
        sum += edits[0][layer] + (triggers ? edits[1][layer] : 0);
    }
    return sum;
}

// Every change of a collider's shape or place passes here.
void PhysicsWorld::Refresh(std::uint32_t index) {
    // Derives everything that follows from description, pose and grid, but files nothing; the
    // caller has to insert or refile afterwards.
    Slot& s = slots[index];
    NoteEdit(s.desc);
    marks[index].layerBit = LayerBit(s.desc.layer);
    marks[index].trigger = s.desc.isTrigger;
    s.shape = MakeWorldShape(s.desc, s.pose);
    s.bounds = Bounds(s.shape);
    CellRange range = RangeOf(s.bounds);
    long long count = static_cast<long long>(range.x1 - range.x0 + 1) * (range.z1 - range.z0 + 1);
    glm::vec2 gridEnd = gridOrigin + glm::vec2(cellSize * static_cast<float>(cellsPerSide));
    // RangeOf clamps to the grid, so a collider beyond the edge would seem to fit the border
    // cells; the raw bounds are tested instead. Touching the upper edge already counts as outside.
    bool inside = s.bounds.min.x >= gridOrigin.x && s.bounds.min.z >= gridOrigin.y &&
                  s.bounds.max.x < gridEnd.x && s.bounds.max.z < gridEnd.y;
    s.outside = !inside;
    s.oversize = !inside || count > kMaxCellsPerCollider;
}

// Returns true when the grid was rebuilt with this collider filed in it, and false when the caller
// must still insert it. The new square covers the old grid as well, so the grid never shrinks.
// Example: a grid from -20 to 20 with cells of 4 and a collider reaching x = 30 span 50, times
// 1.25 is 62.5, so 16 cells, and x then runs from -27 to 37.
bool PhysicsWorld::GrowFor(std::uint32_t index) {
    const Slot& s = slots[index];
    if (!s.outside) return false;
    glm::vec2 end = gridOrigin + glm::vec2(cellSize * static_cast<float>(cellsPerSide));
    glm::vec2 low = glm::min(gridOrigin, glm::vec2(s.bounds.min.x, s.bounds.min.z));
    glm::vec2 high = glm::max(end, glm::vec2(s.bounds.max.x, s.bounds.max.z));
    // A quarter more than needed, so a zone filling up grows the grid a few times only.
    float side = std::max(high.x - low.x, high.y - low.y) * 1.25f;
    // Refused growth leaves the oversize flag set by Refresh, so the caller's Insert puts the
    // collider on the oversized list.
    if (!std::isfinite(side) || side > kMaxGridExtent) return false;
    float cell = cellSize;
    int count = static_cast<int>(std::ceil(side / cell));
    // Doubling keeps the cell count bounded: a side of 3000 with cells of 4 needs 750 cells, so
    // cells become 8 and 375 are enough.
    while (count > kMaxCellsPerSide) {
        cell *= 2.0f;
        count = static_cast<int>(std::ceil(side / cell));
    }
    glm::vec2 middle = (low + high) * 0.5f;
    cellSize = cell;
    cellsPerSide = count;
    gridOrigin = middle - glm::vec2(cell * static_cast<float>(count) * 0.5f);
    Refile();
    return true;
}

void PhysicsWorld::Refile() {
    // Part of every EditsOf sum, so a rebuild shows as a change for each mask, even an empty one.
    ++refiles;
    ResetCells();
    oversized.clear();
    for (std::uint32_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].alive) continue;
        // The outside and oversize flags depend on the grid, so they must be worked out anew
        // before Insert reads them. A collider that was oversized may now fit in cells.
        Refresh(i);
        Insert(i);
    }
}

PhysicsWorld::CellRange PhysicsWorld::RangeOf(const Aabb& box) const {
    auto cell = [&](float v, float origin) {
        // With origin -20, cells of 4 and 10 a side, -3 falls in cell 4 and 50 is held at cell 9.
        // Clamping before the cast keeps far values within what an int can hold.
        float c = std::floor((v - origin) / cellSize);
        return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(cellsPerSide - 1)));
    };
    return {cell(box.min.x, gridOrigin.x), cell(box.min.z, gridOrigin.y), cell(box.max.x, gridOrigin.x),
            cell(box.max.z, gridOrigin.y)};
}

// Reads the flags and marks that Refresh sets, so Refresh must have run for the current grid.
void PhysicsWorld::Insert(std::uint32_t index) {
    Slot& s = slots[index];
    if (s.oversize) {
        oversized.push_back(index);
        return;
    }
    // Remembered so that Unlink walks exactly the cells filled here, even after the bounds have
    // changed.
    s.cells = RangeOf(s.bounds);
    const Mark& m = marks[index];
    for (int z = s.cells.z0; z <= s.cells.z1; ++z) {
        for (int x = s.cells.x0; x <= s.cells.x1; ++x) {
            const size_t cell = static_cast<size_t>(z) * cellsPerSide + x;
            cells.Push(cell, index);
            (m.trigger ? cellLayers[cell].trigger : cellLayers[cell].solid) |= m.layerBit;
            occupied[static_cast<size_t>(z) * wordsPerRow + (x >> 6)] |= std::uint64_t{1} << (x & 63);
        }
    }
}

void PhysicsWorld::Unlink(std::uint32_t index) {
    Slot& s = slots[index];
    if (s.oversize) {
        // The last entry fills the gap, so the list does not keep its order.
        auto it = std::find(oversized.begin(), oversized.end(), index);
        if (it != oversized.end()) {
            *it = oversized.back();
            oversized.pop_back();
        }
        return;
    }
    for (int z = s.cells.z0; z <= s.cells.z1; ++z) {
        for (int x = s.cells.x0; x <= s.cells.x1; ++x) {
            const size_t cell = static_cast<size_t>(z) * cellsPerSide + x;
            cells.Drop(cell, index);
            // Other colliders in the cell may share the removed one's layer, so its bit cannot
            // just be cleared; the masks are rebuilt from those that remain.
            CellLayers layers;
            for (std::uint32_t other : cells.Of(cell)) {
                (marks[other].trigger ? layers.trigger : layers.solid) |= marks[other].layerBit;
            }
            cellLayers[cell] = layers;
            if (cells.Of(cell).empty()) {
                occupied[static_cast<size_t>(z) * wordsPerRow + (x >> 6)] &= ~(std::uint64_t{1} << (x & 63));
            }
        }
    }
}

// A fresh number makes every mark count as unseen without clearing them. When the counter wraps to
// 0 the marks are cleared once, or an old stamp could equal a new one and hide a collider.
std::uint32_t PhysicsWorld::NextStamp() const {
    if (++stamp == 0) {
        for (Mark& m : marks) m.stamp = 0;
        stamp = 1;
    }
    return stamp;
}

bool PhysicsWorld::SeesTriggers(QueryTriggers triggers) const {
    return triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
}


// Rules out a whole cell without reading its list. A cell that passes may also hold colliders that
// do not, so each one is still tested.
bool PhysicsWorld::CellMayPass(std::size_t cell, LayerMask mask, bool triggers) const {
    const CellLayers& layers = cellLayers[cell];
    return (mask & (triggers ? layers.solid | layers.trigger : layers.solid)) != 0;
}

// The cells row by row, as before, but only those holding colliders (read from the
// rows' bits) and of those only the ones `cellPasses` keeps.
template <typename CellPasses, typename Visit>
void PhysicsWorld::VisitBox(const Aabb& box, const CellPasses& cellPasses, Visit&& visit) const {
    // `visit` gets candidates, not hits: cells are coarser than the box, and oversized colliders
    // come whatever the box is. It must not edit the world or start another stamped query, as the
    // cell lists and stamps are in use.
    std::uint32_t mark = NextStamp();
    auto once = [&](std::uint32_t index) {
        if (marks[index].stamp != mark) {
            marks[index].stamp = mark;
            visit(index);
        }
    };
    CellRange r = RangeOf(box);
    for (int z = r.z0; z <= r.z1; ++z) {
        const std::uint64_t* row = occupied.data() + static_cast<size_t>(z) * wordsPerRow;
        for (int word = r.x0 >> 6; word <= r.x1 >> 6; ++word) {
            const int first = word << 6;
            std::uint64_t bits = row[word];
            // Cuts bits left of the range: for x0 = 70 in word 1 the shift is 6, which drops x 64
            // to 69.
            if (r.x0 > first) bits &= ~std::uint64_t{0} << (r.x0 - first);
            // Cuts bits right of the range: x1 = 75 keeps bits 0 to 11. The test avoids a shift by
            // 64 or more, which is undefined.
            if (r.x1 - first < 63) bits &= (std::uint64_t{1} << (r.x1 - first + 1)) - 1;
            while (bits != 0) {
                const int x = first + std::countr_zero(bits);
                bits &= bits - 1;
                const size_t cell = static_cast<size_t>(z) * cellsPerSide + x;
                if (!cellPasses(cell)) continue;
                for (std::uint32_t index : cells.Of(cell)) {
                    once(index);
                }
            }
        }
    }
    for (std::uint32_t index : oversized) {
        once(index);
    }
}

void PhysicsWorld::GatherBox(const Aabb& box, std::vector<std::uint32_t>& out) const {
    out.clear();
    // No shape or layer is checked, so the result holds every collider sharing a cell with the box
    // and all the oversized ones, as slot indices.
    VisitBox(box, [](std::size_t) { return true; }, [&](std::uint32_t index) { out.push_back(index); });
}

// Narrows [tEnter, tExit] to where the ray crosses the grid's square in x/z.
bool PhysicsWorld::ClipToGrid(const glm::vec3& o, const glm::vec3& d, float& tEnter, float& tExit) const {
    float extent = cellSize * static_cast<float>(cellsPerSide);
    float origin[2] = {o.x, o.z}, dir[2] = {d.x, d.z}, low[2] = {gridOrigin.x, gridOrigin.y};
    for (int i = 0; i < 2; ++i) {
        // Nearly parallel to this pair of edges, the ray never crosses them, so it has to start
        // between them; dividing by so small a value is avoided.
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < low[i] || origin[i] >= low[i] + extent) return false;
            continue;
        }
        // With a negative direction t1 is the far edge, hence the min and max below. From x = -30
        // along +x, a grid from -20 to 20 gives 10 and 50.
        float t1 = (low[i] - origin[i]) / dir[i], t2 = (low[i] + extent - origin[i]) / dir[i];
        tEnter = std::max(tEnter, std::min(t1, t2));
        tExit = std::min(tExit, std::max(t1, t2));
    }
    return tEnter <= tExit;
}

template <typename CellPasses, typename Visit>
void PhysicsWorld::VisitRay(const glm::vec3& o, const glm::vec3& d, float maxDistance, const CellPasses& cellPasses,
                            Visit&& visit) const {
    std::uint32_t mark = NextStamp();
    auto once = [&](std::uint32_t index) {
        if (marks[index].stamp != mark) {
            marks[index].stamp = mark;
            visit(index);
        }
    };
    // Before the clip, so a ray that misses the grid still meets these.
    for (std::uint32_t index : oversized) {
        once(index);
    }
    float tEnter = 0.0f, tExit = maxDistance;
    if (!ClipToGrid(o, d, tEnter, tExit)) return;
    float origin[2] = {o.x, o.z}, dir[2] = {d.x, d.z}, low[2] = {gridOrigin.x, gridOrigin.y};
    int cell[2], step[2];
    float tMax[2], tDelta[2];
    for (int i = 0; i < 2; ++i) {
        float p = origin[i] + dir[i] * tEnter;
        // Rounding may put the entry point a hair outside the grid, so the cell is clamped.
        cell[i] = std::clamp(static_cast<int>(std::floor((p - low[i]) / cellSize)), 0, cellsPerSide - 1);
        step[i] = dir[i] > 0.0f ? 1 : -1;
        if (std::fabs(dir[i]) < 1e-12f) {
            tMax[i] = tDelta[i] = INFINITY;
            continue;
        }
        // The next border is the cell's upper edge going up and its lower edge going down. From x
        // = 1 along +x in cells of 4 starting at -20, the cell is 5, the border 4, tMax 3, and
        // later borders follow every 4.
        float boundary = low[i] + static_cast<float>(cell[i] + (dir[i] > 0.0f ? 1 : 0)) * cellSize;
        tMax[i] = (boundary - origin[i]) / dir[i];
        tDelta[i] = cellSize / std::fabs(dir[i]);
    }
    // Crossing the grid takes fewer than cellsPerSide steps on each axis, so this limit does not
    // cut a walk short.
    for (int guard = 0; guard < 2 * cellsPerSide + 2; ++guard) {
        const size_t at = static_cast<size_t>(cell[1]) * cellsPerSide + cell[0];
        if (cellPasses(at)) {
            for (std::uint32_t index : cells.Of(at)) {
                once(index);
            }
        }
        int axis = tMax[0] < tMax[1] ? 0 : 1;
        // Both values are infinite for a vertical ray, which stays in one cell. The negated
        // comparison also stops on NaN.
        if (std::isinf(tMax[axis]) || !(tMax[axis] <= tExit)) break;
        cell[axis] += step[axis];
        tMax[axis] += tDelta[axis];
        if (cell[axis] < 0 || cell[axis] >= cellsPerSide) break;
    }
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                                 std::vector<ColliderId>& out) const {
    out.clear();
    scratch.clear();
    bool seeTriggers = SeesTriggers(triggers);
    // A negative radius is treated as a point.
    float r = std::max(radius, 0.0f);
    Aabb box{center - glm::vec3(r), center + glm::vec3(r)};
    const auto cellPasses = [&](std::size_t cell) { return CellMayPass(cell, mask, seeTriggers); };
    VisitBox(box, cellPasses, [&](std::uint32_t index) {
        // The marks answer this without reading the larger slot.
        if (!Passes(marks[index], mask, seeTriggers)) return;
        const Slot& s = slots[index];
        if (OverlapsSphere(s.shape, center, r)) {
            scratch.emplace_back(s.serial, index);
        }
    });
    SortBySerial(scratch);
    for (const auto& entry : scratch) {
        out.push_back(IdOf(entry.second));
    }
}

template <typename Admit>
void PhysicsWorld::VisitSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                               const Admit& admit, ColliderVisit visit) const {
    bool seeTriggers = SeesTriggers(triggers);
    float r = std::max(radius, 0.0f);
    Aabb box{center - glm::vec3(r), center + glm::vec3(r)};
    // VisitBox cannot be stopped midway, so once `visit` returns false the remaining candidates
    // are passed over here.
    bool going = true;
    const auto cellPasses = [&](std::size_t cell) { return CellMayPass(cell, mask, seeTriggers); };
    VisitBox(box, cellPasses, [&](std::uint32_t index) {
        // `admit` runs before the shape test, so it may be asked about colliders the sphere does
        // not touch.
        if (!going || !Passes(marks[index], mask, seeTriggers) || !admit(index)) return;
        const Slot& s = slots[index];
        if (OverlapsSphere(s.shape, center, r)) {
            going = visit(IdOf(index), s.serial);
        }
    });
}

void PhysicsWorld::VisitOverlapSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                                      ColliderVisit visit) const {
    // Colliders come in grid order and then the oversized, not by creation; the serial passed
    // along lets the caller settle the order.
    VisitSphere(center, radius, mask, triggers, [](std::uint32_t) { return true; }, visit);
}

void PhysicsWorld::FileKey(ColliderId id, std::uint16_t key) const {
    if (Find(id)) marks[id.slot].key = key;
}

void PhysicsWorld::ForgetKeys() const {
    for (Mark& m : marks) m.key = kNoKey;
}

void PhysicsWorld::VisitOverlapSphereKeyed(const glm::vec3& center, float radius, LayerMask mask,
                                           QueryTriggers triggers, std::uint16_t key, ColliderFilter admit,
                                           ColliderVisit visit) const {
    const auto keyed = [&](std::uint32_t index) {
        const std::uint16_t filed = marks[index].key;
        // A filed key decides by itself, whether it matches or not; only colliders without one
        // cost a call to `admit`.
        return filed == key || (filed == kNoKey && admit(IdOf(index)));
    };
    VisitSphere(center, radius, mask, triggers, keyed, visit);
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                    QueryTriggers triggers) const {
    std::vector<ColliderId> out;
    OverlapSphere(center, radius, mask, triggers, out);
    return out;
}

template <class OnHit>
void PhysicsWorld::CastEach(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, LayerMask mask,
                            bool triggers, OnHit&& onHit) const {
    const auto cellPasses = [&](std::size_t cell) { return CellMayPass(cell, mask, triggers); };
    // `dir` must have length 1, since the walk compares its ray parameters with maxDistance. Hits
    // are reported in the order colliders are met, not by distance.
    VisitRay(origin, dir, maxDistance, cellPasses, [&](std::uint32_t index) {
        if (!Passes(marks[index], mask, triggers)) {
            return;
        }
        const Slot& s = slots[index];
        if (auto hit = RaycastShape(s.shape, origin, dir, maxDistance)) {
            onHit(index, RaycastHit{IdOf(index), s.desc.owner, hit->distance, hit->point, hit->normal});
        }
    });
}

namespace {

// The nearest accepted hit so far; of equal distances the earlier created collider.
struct NearestHit {
    std::optional<RaycastHit> best;
    std::uint64_t bestSerial = 0;
    void Offer(const RaycastHit& hit, std::uint64_t serial, const ColliderFilter& accept) {
        const bool nearer = !best || hit.distance < best->distance ||
                            (hit.distance == best->distance && serial < bestSerial);
        // The filter is asked last, only about a hit that would win. With hits at 5, 3 and 4 and
        // the one at 3 refused, the result is 4.
        if (!nearer || !accept(hit.collider)) {
            return;
        }
        best = hit;
        bestSerial = serial;
    }
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Nearest(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                                LayerMask mask, bool triggers, ColliderFilter accept) const {
    NearestHit nearest;
    CastEach(origin, dir, maxDistance, mask, triggers, [&](std::uint32_t index, const RaycastHit& hit) {
        nearest.Offer(hit, slots[index].serial, accept);
    });
    return nearest.best;
}

// The colliders in VisitRay's order (the oversized, then the one cell), each once.
std::optional<RaycastHit> PhysicsWorld::RaycastDown(const glm::vec3& origin, float maxDistance, LayerMask mask,
                                                    QueryTriggers triggers, ColliderFilter accept) const {
    if (!(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const glm::vec3 dir(0.0f, -1.0f, 0.0f);
    const bool seeTriggers = SeesTriggers(triggers);
    NearestHit nearest;
    // No stamps are needed: a straight drop reads one cell, a cell lists a collider once, and
    // oversized ones are in no cell.
    auto test = [&](std::uint32_t index) {
        if (!Passes(marks[index], mask, seeTriggers)) {
            return;
        }
        const Slot& s = slots[index];
        if (auto hit = RaycastShape(s.shape, origin, dir, maxDistance)) {
            nearest.Offer(RaycastHit{IdOf(index), s.desc.owner, hit->distance, hit->point, hit->normal}, s.serial,
                          accept);
        }
    };
    for (std::uint32_t index : oversized) {
        test(index);
    }
    const float extent = cellSize * static_cast<float>(cellsPerSide);
    const float at[2] = {origin.x, origin.z}, low[2] = {gridOrigin.x, gridOrigin.y};
    int cell[2];
    for (int i = 0; i < 2; ++i) {
        // Colliders filed in cells lie wholly inside the grid, so beyond it only the oversized
        // could be hit.
        if (at[i] < low[i] || at[i] >= low[i] + extent) return nearest.best;
        cell[i] = std::clamp(static_cast<int>(std::floor((at[i] - low[i]) / cellSize)), 0, cellsPerSide - 1);
    }
    const size_t under = static_cast<size_t>(cell[1]) * cellsPerSide + cell[0];
    if (!CellMayPass(under, mask, seeTriggers)) return nearest.best;
    for (std::uint32_t index : cells.Of(under)) {
        test(index);
    }
    return nearest.best;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask mask, QueryTriggers triggers) const {
    return Raycast(origin, direction, maxDistance, mask, triggers, [](ColliderId) { return true; });
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask mask, QueryTriggers triggers,
                                                ColliderFilter accept) const {
    float len = glm::length(direction);
    // Written as negations so that NaN is turned away along with zero; this also keeps the
    // division below from a zero length.
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    return Nearest(origin, direction / len, maxDistance, mask, SeesTriggers(triggers), accept);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask, QueryTriggers triggers) const {
    std::vector<RaycastHit> out;
    float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) {
        return out;
    }
    std::vector<std::pair<std::uint64_t, RaycastHit>> hits;
    CastEach(origin, direction / len, maxDistance, mask, SeesTriggers(triggers),
             [&](std::uint32_t index, const RaycastHit& hit) { hits.emplace_back(slots[index].serial, hit); });
    // The result is in creation order, not by distance, so a caller that needs the nearest first
    // has to sort it.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& hit : hits) {
        out.push_back(hit.second);
    }
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Linecast(const glm::vec3& start, const glm::vec3& end, LayerMask mask,
                                                 QueryTriggers triggers) const {
    // Raycast normalises the direction, so the length goes in as the distance: (0,0,0) to (3,0,4)
    // casts 5 units. Equal end points give no hit.
    return Raycast(start, end - start, glm::length(end - start), mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::LinecastAll(const glm::vec3& start, const glm::vec3& end, LayerMask mask,
                                                  QueryTriggers triggers) const {
    return RaycastAll(start, end - start, glm::length(end - start), mask, triggers);
}

}  // namespace engine
