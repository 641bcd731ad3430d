#include "sys/win32/thread_pool.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <utility>
#include <vector>

namespace sys::win32 {
namespace {

constexpr DWORD kMostHelpers = 7;

class Lock {
  public:
    explicit Lock(CRITICAL_SECTION& section) : section_(section) {
        EnterCriticalSection(&section_);
    }
    ~Lock() { LeaveCriticalSection(&section_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

  private:
    CRITICAL_SECTION& section_;
};

class ThreadPool final : public base::Parallel {
  public:
    ThreadPool() {
        InitializeCriticalSection(&section_);
        SYSTEM_INFO system{};
        GetSystemInfo(&system);
        helpers_ =
            std::min(kMostHelpers,
                     system.dwNumberOfProcessors > 1 ? system.dwNumberOfProcessors - 1 : DWORD{0});
    }

    ~ThreadPool() override {
        {
            Lock lock(section_);
            ending_ = true;
        }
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
        DeleteCriticalSection(&section_);
    }

    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void run(std::size_t count, const std::function<void(std::size_t)>& task) override {
        if (count > 1)
            start();
        {
            Lock lock(section_);
            task_ = &task;
            count_ = count;
            next_ = 0;
            failure_ = nullptr;
            if (done_)
                ResetEvent(done_);
        }
        if (!threads_.empty() && count > 1)
            ReleaseSemaphore(wake_, static_cast<LONG>(std::min(threads_.size(), count - 1)),
                             nullptr);
        bool finished;
        {
            Lock lock(section_);
            work();
            finished = running_ == 0;
        }
        // The caller found no task left; helpers may still be running theirs.
        if (!finished)
            WaitForSingleObject(done_, INFINITE);
        std::exception_ptr failure;
        {
            Lock lock(section_);
            task_ = nullptr;
            failure = std::exchange(failure_, nullptr);
        }
        if (failure)
            std::rethrow_exception(failure);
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
        done_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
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
        for (;;) {
            WaitForSingleObject(wake_, INFINITE);
            Lock lock(section_);
            if (ending_)
                return;
            work();
        }
    }

    // Takes tasks until none is left; called with the section held, which
    // it leaves while a task runs.
    void work() {
        while (task_ && next_ < count_) {
            const std::size_t index = next_++;
            const std::function<void(std::size_t)>* task = task_;
            ++running_;
            LeaveCriticalSection(&section_);
            std::exception_ptr failed;
            try {
                (*task)(index);
            } catch (...) {
                failed = std::current_exception();
            }
            EnterCriticalSection(&section_);
            if (failed && (!failure_ || index < failedAt_)) {
                failure_ = failed;
                failedAt_ = index;
            }
            if (--running_ == 0 && next_ >= count_ && done_)
                SetEvent(done_);
        }
    }

    CRITICAL_SECTION section_;
    DWORD helpers_ = 0;
    bool started_ = false;
    bool ending_ = false;
    HANDLE wake_ = nullptr;
    HANDLE done_ = nullptr;
    std::vector<HANDLE> threads_;
    const std::function<void(std::size_t)>* task_ = nullptr;
    std::size_t count_ = 0, next_ = 0, running_ = 0, failedAt_ = 0;
    std::exception_ptr failure_;
};

} // namespace

std::unique_ptr<base::Parallel> MakeThreadPool() {
    return std::make_unique<ThreadPool>();
}

} // namespace sys::win32
