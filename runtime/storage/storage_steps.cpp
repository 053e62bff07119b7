#include "runtime/storage/storage_steps.h"

#include <atomic>

namespace runtime {

namespace {

std::atomic<StorageStepListener> g_listener{nullptr};

} // namespace

void setStorageStepListener(StorageStepListener listener) {
    g_listener.store(listener);
}

void announceStorageStep(StorageStepPhase phase, const char* step) {
    if (const StorageStepListener listener = g_listener.load())
        listener(phase, step);
}

} // namespace runtime
