/*
 * Gives each object a handle with one count of its own, so remaining Refs keep the handle alive
 * after the object.
 */
#include "engine/object/Object.h"

namespace engine {
namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : handle(new ObjectHandle{this, 1}), instanceId(nextInstanceId++) {}

Object::~Object() {
    handle->target = nullptr;
    if (--handle->refs == 0) delete handle;
}

}  // namespace engine
