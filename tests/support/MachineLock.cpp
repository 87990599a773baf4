#include "MachineLock.h"

#include <stdexcept>

namespace TestSupport {

MachineLock::MachineLock() : mutex_(CreateMutexA(nullptr, FALSE, "PurlexConfigTestMachineValues")) {
    if (!mutex_) throw std::runtime_error("no lock");
    const DWORD rc = WaitForSingleObject(mutex_.get(), INFINITE);
    if (rc != WAIT_OBJECT_0 && rc != WAIT_ABANDONED) throw std::runtime_error("lock not taken");
}

MachineLock::~MachineLock() { ReleaseMutex(mutex_.get()); }

}  // namespace TestSupport
