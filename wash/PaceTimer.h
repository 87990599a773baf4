// Says when about 50 ms have passed, for work done per item that need not be
// done for every one. Walks report every item, and a look at the message
// queue costs as much as a small file's delete, so a host lets its messages
// run when the timer is due: often enough to repaint and to see a stop click
// before the next file. (A host pumps at once before it shows a question.)
#pragma once

#include <windows.h>

namespace Purlex {

class PaceTimer {
public:
    static constexpr DWORD kIntervalMs = 50;

    // True when the interval has passed since it last said so (and at first).
    bool Due() {
        // Unsigned differences stay right when the tick count wraps round.
        const DWORD now = GetTickCount();
        if (now - last_ < kIntervalMs) return false;
        last_ = now;
        return true;
    }

private:
    DWORD last_ = GetTickCount() - kIntervalMs;
};

}  // namespace Purlex
