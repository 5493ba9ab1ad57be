#include <cstdlib>
#include <new>

#include "framework/objects/object_list.h"

namespace zubo {

namespace {

// The list lives in storage of its own so that it is built before any other static object of the
// program and destroyed by its exit routine, never by the compiler's.
union ListStorage {
    ListStorage() {}
    ~ListStorage() {}
    ObjectList list;
};

ListStorage g_storage;
bool g_objectsDestroyed = false;

void DestroyObjects() {
    if (g_objectsDestroyed) return;
    g_objectsDestroyed = true;
    g_storage.list.~ObjectList();
}

struct ObjectListBuilder {
    ObjectListBuilder() {
        new (&g_storage.list) ObjectList();
        std::atexit(DestroyObjects);
    }
};

__attribute__((init_priority(101))) ObjectListBuilder g_builder;

}  // namespace

ObjectList& g_objects = g_storage.list;

}  // namespace zubo
