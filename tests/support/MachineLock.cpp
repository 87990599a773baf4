/*
 * Takes a mutex by name, shared by every process that uses the same name, waiting as long as
 * needed, and releases it when destroyed.
 */
#include "MachineLock.h"

#include <stdexcept>

namespace TestSupport {

TestLock::TestLock(const char* name) : mutex_(CreateMutexA(nullptr, FALSE, name)) {
    if (!mutex_) throw std::runtime_error("no lock");
    const DWORD rc = WaitForSingleObject(mutex_.get(), INFINITE);
    // An abandoned mutex is owned by this thread all the same, so a test that crashed while
    // holding it does not block the ones after it.
    if (rc != WAIT_OBJECT_0 && rc != WAIT_ABANDONED) throw std::runtime_error("lock not taken");
}

TestLock::~TestLock() {
    ReleaseMutex(mutex_.get());
}

}  // namespace TestSupport
