/*
 * Shares out the indices of a batch between the calling thread and its helper threads, each taking
 * the next one from a common counter under one mutex. run publishes the batch, wakes the helpers
 * and joins in through work; it returns once no index is left and no task is still running. The
 * batch's fields change only with the lock held, while the tasks run without it.
 */
#include "sys/testing/threads.h"

#include <algorithm>
#include <utility>

namespace sys::testing {

Threads::Threads(std::size_t helpers) : helpers_(helpers) {}

Threads::~Threads() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

std::size_t Threads::DefaultHelpers() {
    const unsigned processors = std::thread::hardware_concurrency();
    // An unknown count comes as 0 and gives no helpers, like a single processor; 4 give 3, and 16
    // give 7.
    return processors > 1 ? std::min<std::size_t>(processors - 1, 7) : 0;
}

void Threads::run(std::size_t count, const std::function<void(std::size_t)>& task) {
    // The threads start at the first work that can share.
    if (count > 1 && threads_.size() < helpers_)
        for (std::size_t i = threads_.size(); i < helpers_; ++i)
            threads_.emplace_back([this] { serve(); });
    std::unique_lock<std::mutex> lock(mutex_);
    task_ = &task;
    count_ = count;
    next_ = 0;
    failure_ = nullptr;
    ++batch_;
    wake_.notify_all();
    work(lock);
    done_.wait(lock, [this] { return next_ >= count_ && running_ == 0; });
    task_ = nullptr;
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

// Takes tasks until none is left; called and returns with the lock held.
void Threads::work(std::unique_lock<std::mutex>& lock) {
    while (task_ && next_ < count_) {
        const std::size_t index = next_++;
        const auto* task = task_;
        ++running_;
        lock.unlock();
        std::exception_ptr failed;
        try {
            (*task)(index);
        } catch (...) {
            failed = std::current_exception();
        }
        lock.lock();
        // The lowest failed index wins, whatever the order of finishing: if 5 fails and then 2,
        // run rethrows 2's exception.
        if (failed && (!failure_ || index < failedAt_)) {
            failure_ = failed;
            failedAt_ = index;
        }
        if (--running_ == 0 && next_ >= count_)
            done_.notify_all();
    }
}

void Threads::serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    std::uint64_t seen = 0;
    for (;;) {
        wake_.wait(lock, [&] { return ending_ || (batch_ != seen && task_ && next_ < count_); });
        if (ending_)
            return;
        seen = batch_;
        work(lock);
    }
}

} // namespace sys::testing
