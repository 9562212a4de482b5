// Trigger contacts and loose rigid bodies of the physics world.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kGroundSkin = 0.01f;
// Bounds farther apart than this cannot touch whatever the rounding of the exact test,
// which is then skipped (a water plane under the whole field is near every unit's cells).
constexpr float kApart = 0.01f;

bool Apart(const Aabb& p, const Aabb& q) {
    for (int i = 0; i < 3; ++i) {
        if (p.min[i] - q.max[i] > kApart || q.min[i] - p.max[i] > kApart) return true;
    }
    return false;
}

}  // namespace

void PhysicsWorld::CollectPairs(std::vector<Pair>& out) const {
    out.clear();
    for (std::uint32_t i = 0; i < slots.size(); ++i) {
        const Slot& trigger = slots[i];
        if (!trigger.alive || !trigger.desc.isTrigger) {
            continue;
        }
        GatherBox(trigger.bounds, candidates);
        for (std::uint32_t j : candidates) {
            const Slot& other = slots[j];
            // Colliders of one object do not touch each other. Owner 0 is exempt, so two colliders
            // with that value can still pair.
            if (j == i || (other.desc.owner != 0 && other.desc.owner == trigger.desc.owner)) {
                continue;
            }
            if (other.desc.isTrigger && other.serial < trigger.serial) {
                continue;  // the earlier trigger of the two reports the pair
            }
            if (Apart(trigger.bounds, other.bounds) || !Overlaps(trigger.shape, other.shape)) {
                continue;
            }
            // The lower serial goes first whichever side is the trigger, so a contact yields the
            // same pair each step and can be matched with the previous one.
            bool triggerFirst = trigger.serial < other.serial;
            out.push_back(triggerFirst ? Pair{trigger.serial, other.serial, IdOf(i), IdOf(j)}
                                       : Pair{other.serial, trigger.serial, IdOf(j), IdOf(i)});
        }
    }
    // StepContacts merges this list with the previous one and relies on both being sorted.
    std::sort(out.begin(), out.end());
}

// Walks the previous and current pairs side by side. With A, B open before and B, C found now, A
// gives Exit, B gives Stay and C gives Enter.
void PhysicsWorld::StepContacts(std::vector<ContactEvent>& out) {
    out.clear();
    std::vector<Pair>& current = stepPairs;
    CollectPairs(current);
    size_t i = 0, j = 0;
    while (i < openPairs.size() || j < current.size()) {
        if (j == current.size() || (i < openPairs.size() && openPairs[i] < current[j])) {
            out.push_back({ContactPhase::Exit, openPairs[i].first, openPairs[i].second});
            ++i;
        } else if (i == openPairs.size() || current[j] < openPairs[i]) {
            out.push_back({ContactPhase::Enter, current[j].first, current[j].second});
            ++j;
        } else {
            out.push_back({ContactPhase::Stay, current[j].first, current[j].second});
            ++i;
            ++j;
        }
    }
    // The current pairs become the open ones for the next step; the old list stays as scratch
    // storage that CollectPairs clears.
    openPairs.swap(current);
}

bool PhysicsWorld::AttachBody(ColliderId id, const BodyState& body) {
    Slot* s = Find(id);
    if (!s) {
        return false;
    }
    s->body = body;
    // DetachBody leaves pending force in the slot, so it is cleared here to keep it from pushing
    // the new body.
    s->pendingForce = glm::vec3(0.0f);
    return true;
}

void PhysicsWorld::DetachBody(ColliderId id) {
    if (Slot* s = Find(id)) {
        s->body.reset();
    }
}

BodyState* PhysicsWorld::Body(ColliderId id) {
    Slot* s = Find(id);
    return s && s->body ? &*s->body : nullptr;
}

void PhysicsWorld::AddForce(ColliderId id, const glm::vec3& force, ForceMode mode) {
    Slot* s = Find(id);
    if (!s || !s->body || s->body->isKinematic) {
        return;
    }
    BodyState& b = *s->body;
    float mass = b.mass > 0.0f ? b.mass : 1.0f;
    // Force and Acceleration wait for the next StepBody, which divides by mass and multiplies by
    // dt; the other two change velocity at once. With mass 2 and dt 0.02, a Force of 10 adds 0.1
    // and an Acceleration of 10 adds 0.2, as its mass cancels out.
    switch (mode) {
        case ForceMode::Force: s->pendingForce += force; break;
        case ForceMode::Acceleration: s->pendingForce += force * mass; break;
        case ForceMode::Impulse: b.velocity += force / mass; break;
        case ForceMode::VelocityChange: b.velocity += force; break;
    }
}

void PhysicsWorld::AddExplosionForce(ColliderId id, float force, const glm::vec3& position, float radius,
                                     float upwardsModifier, ForceMode mode) {
    const Slot* s = Find(id);
    if (!s || !s->body) {
        return;
    }
    // From inside the body the centre stands in for the surface point.
    glm::vec3 point = ContainsPoint(s->shape, position) ? ShapeCenter(s->shape) : ClosestPoint(s->shape, position);
    float distance = glm::length(point - position);
    if (radius > 0.0f && distance > radius) {
        return;
    }
    // The strength falls off linearly: at distance 2.5 with radius 10, 75% of the force remains. A
    // radius of zero or less means no limit and no falloff.
    float magnitude = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // Only the direction uses the centre lowered by upwardsModifier, which tilts the push upwards;
    // the falloff above keeps the real distance.
    glm::vec3 dir = point - (position - glm::vec3(0.0f, upwardsModifier, 0.0f));
    float len = glm::length(dir);
    dir = len > 0.0f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(id, dir * magnitude, mode);
}

void PhysicsWorld::StepBodies(float dt) {
    // Written as a negation so that a NaN dt is rejected too. Pending forces then wait for the
    // next valid step.
    if (!(dt > 0.0f)) {
        return;
    }
    for (std::uint32_t i = 0; i < slots.size(); ++i) {
        if (slots[i].alive && slots[i].body && !slots[i].body->isKinematic) {
            StepBody(i, dt);
        }
    }
}

void PhysicsWorld::StepBody(std::uint32_t index, float dt) {
    Slot& s = slots[index];
    BodyState& b = *s.body;
    float mass = b.mass > 0.0f ? b.mass : 1.0f;
    if (b.useGravity) {
        b.velocity += gravity * dt;
    }
    b.velocity += s.pendingForce / mass * dt;
    s.pendingForce = glm::vec3(0.0f);
    if (b.drag > 0.0f) {
        // The clamp stops the body instead of reversing it when drag * dt exceeds 1.
        b.velocity *= std::max(0.0f, 1.0f - b.drag * dt);
    }
    glm::vec3 center = ShapeCenter(s.shape);
    float below = center.y - s.bounds.min.y;
    float dropY = b.velocity.y * dt;
    b.grounded = false;
    if (b.velocity.y <= 0.0f) {
        auto notSelf = [index](ColliderId id) { return id.slot != index; };
        // The ray starts inside the body, hence notSelf. Its length covers the lower half, this
        // step's fall and a small skin: with below 0.5 and a fall of 0.2 it is 0.71.
        auto ground = Nearest(center, glm::vec3(0.0f, -1.0f, 0.0f), below - dropY + kGroundSkin, kAllLayers,
                              false, notSelf);
        if (ground) {
            // Puts the bottom of the bounds on the hit point. With the centre at 2, below 0.5 and
            // ground at 1.4, dropY becomes -0.1; ground at 1.6 would lift the body by 0.1.
            dropY = ground->point.y + below - center.y;
            b.velocity.y = 0.0f;
            b.grounded = true;
            glm::vec2 slide(b.velocity.x, b.velocity.z);
            float speed = glm::length(slide);
            // Friction takes a fixed amount of speed per step, whatever the mass, and a slide
            // slower than that stops dead rather than turning back.
            float lost = b.friction * glm::length(gravity) * dt;
            slide = speed > lost ? slide * ((speed - lost) / speed) : glm::vec2(0.0f);
            b.velocity.x = slide.x;
            b.velocity.z = slide.y;
        }
    }
    Pose pose = s.pose;
    pose.position += glm::vec3(b.velocity.x * dt, dropY, b.velocity.z * dt);
    // Moves only the physics side; PhysicsScene::WriteBackBodies copies the position to the object
    // after all bodies have stepped.
    SetPose(IdOf(index), pose);
}

}  // namespace engine
