#include "sys/win32/thread_pool.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace sys::win32 {
namespace {

constexpr DWORD kMostHelpers = 7;

// Under Wine every wait on a semaphore or an event is a trip to its server,
// a few hundredths of a millisecond each: the picture loops hand over dozens
// of batches one after the other, so the threads first look for the next
// batch, or for the end of this one, for about this many turns before they
// sleep.
constexpr int kSpins = 20000;

// A batch's tasks are claimed from one word: the batch's number, its count
// of tasks and the next task's index, so that a thread still looking at an
// old batch can never take a task of the new one; and only once a task is
// claimed is the batch's function read, which cannot change before that task
// has run. Larger batches run on the caller alone.
constexpr int kIndexBits = 20;
constexpr std::uint64_t kMostTasks = (std::uint64_t{1} << kIndexBits) - 1;

std::uint64_t Batch(std::uint64_t claims) {
    return claims >> (2 * kIndexBits);
}
std::size_t Count(std::uint64_t claims) {
    return static_cast<std::size_t>((claims >> kIndexBits) & kMostTasks);
}
std::size_t Index(std::uint64_t claims) {
    return static_cast<std::size_t>(claims & kMostTasks);
}

class ThreadPool final : public base::Parallel {
  public:
    ThreadPool() {
        InitializeCriticalSection(&failureLock_);
        SYSTEM_INFO system{};
        GetSystemInfo(&system);
        helpers_ =
            std::min(kMostHelpers,
                     system.dwNumberOfProcessors > 1 ? system.dwNumberOfProcessors - 1 : DWORD{0});
    }

    ~ThreadPool() override {
        ending_.store(true);
        if (!threads_.empty()) {
            ReleaseSemaphore(wake_, static_cast<LONG>(threads_.size()), nullptr);
            WaitForMultipleObjects(static_cast<DWORD>(threads_.size()), threads_.data(), TRUE,
                                   INFINITE);
        }
        for (HANDLE thread : threads_)
            CloseHandle(thread);
        if (wake_)
            CloseHandle(wake_);
        if (done_)
            CloseHandle(done_);
        DeleteCriticalSection(&failureLock_);
    }

    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void run(std::size_t count, const std::function<void(std::size_t)>& task) override {
        if (count > kMostTasks) {
            base::OneThread().run(count, task);
            return;
        }
        if (count > 1)
            start();
        task_.store(&task);
        remaining_.store(count);
        failure_ = nullptr;
        const std::uint64_t batch = (Batch(claims_.load()) + 1) & 0xFFFFFF;
        claims_.store(batch << (2 * kIndexBits) | std::uint64_t{count} << kIndexBits);
        if (count > 1) {
            const std::size_t sleeping = sleepers_.load();
            if (sleeping > 0)
                ReleaseSemaphore(wake_, static_cast<LONG>(std::min(sleeping, count - 1)), nullptr);
        }
        work(batch);
        waitForTheRest();
        task_.store(nullptr);
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
    }

  private:
    static DWORD WINAPI Serve(LPVOID pool) {
        static_cast<ThreadPool*>(pool)->serve();
        return 0;
    }

    // The helpers, once; as many as Windows gives when it refuses some.
    void start() {
        if (started_)
            return;
        started_ = true;
        if (helpers_ == 0)
            return;
        wake_ = CreateSemaphoreW(nullptr, 0, LONG_MAX, nullptr);
        done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (!wake_ || !done_)
            return;
        for (DWORD i = 0; i < helpers_; ++i) {
            HANDLE thread = CreateThread(nullptr, 0, Serve, this, 0, nullptr);
            if (!thread)
                break;
            threads_.push_back(thread);
        }
    }

    void serve() {
        std::uint64_t seen = 0;
        for (;;) {
            if (!nextBatch(seen))
                return;
            work(seen);
        }
    }

    // Waits for a batch other than `seen` and sets seen to it; false when the
    // pool ends.
    bool nextBatch(std::uint64_t& seen) {
        for (;;) {
            for (int spin = 0; spin < kSpins; ++spin) {
                if (ending_.load())
                    return false;
                const std::uint64_t batch = Batch(claims_.load());
                if (batch != seen) {
                    seen = batch;
                    return true;
                }
                YieldProcessor();
            }
            // Counted as asleep before looking once more, so that a batch
            // begun after the look finds this thread to wake.
            sleepers_.fetch_add(1);
            if (Batch(claims_.load()) == seen && !ending_.load())
                WaitForSingleObject(wake_, INFINITE);
            sleepers_.fetch_sub(1);
        }
    }

    // Takes tasks of the batch until none is left.
    void work(std::uint64_t batch) {
        for (;;) {
            std::uint64_t claim = claims_.load();
            std::size_t index;
            do {
                index = Index(claim);
                if (Batch(claim) != batch || index >= Count(claim))
                    return;
            } while (!claims_.compare_exchange_weak(claim, claim + 1));
            try {
                (*task_.load())(index);
            } catch (...) {
                EnterCriticalSection(&failureLock_);
                if (!failure_ || index < failedAt_) {
                    failure_ = std::current_exception();
                    failedAt_ = index;
                }
                LeaveCriticalSection(&failureLock_);
            }
            if (remaining_.fetch_sub(1) == 1 && waiting_.load())
                SetEvent(done_);
        }
    }

    void waitForTheRest() {
        for (int spin = 0; spin < kSpins; ++spin) {
            if (remaining_.load() == 0)
                return;
            YieldProcessor();
        }
        waiting_.store(true);
        // A signal left by an earlier batch's last task only wakes this loop
        // to look again.
        while (remaining_.load() != 0)
            WaitForSingleObject(done_, INFINITE);
        waiting_.store(false);
    }

    DWORD helpers_ = 0;
    bool started_ = false;
    HANDLE wake_ = nullptr;
    HANDLE done_ = nullptr;
    std::vector<HANDLE> threads_;
    std::atomic<const std::function<void(std::size_t)>*> task_{nullptr};
    std::atomic<std::uint64_t> claims_{0};
    std::atomic<std::size_t> remaining_{0};
    std::atomic<std::size_t> sleepers_{0};
    std::atomic<bool> waiting_{false};
    std::atomic<bool> ending_{false};
    CRITICAL_SECTION failureLock_;
    std::exception_ptr failure_;
    std::size_t failedAt_ = 0;
};

} // namespace

std::unique_ptr<base::Parallel> MakeThreadPool() {
    return std::make_unique<ThreadPool>();
}

} // namespace sys::win32
