// Tasks side by side on std::thread, natively: what the Windows program's
// pool does, for the tests and the bench that run the picture loops here.
#pragma once

#include "base/parallel.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace sys::testing {

class Threads final : public base::Parallel {
  public:
    // `helpers` threads beside the caller's, started by the first run of more
    // than one task; none runs every task in turn.
    explicit Threads(std::size_t helpers = DefaultHelpers());
    ~Threads() override;
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;

    void run(std::size_t count, const std::function<void(std::size_t)>& task) override;

    // One fewer than the machine's processors, at most seven.
    static std::size_t DefaultHelpers();

  private:
    void serve();
    void work(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(std::size_t)>* task_ = nullptr;
    std::size_t count_ = 0, next_ = 0, running_ = 0;
    std::size_t failedAt_ = 0;
    std::exception_ptr failure_;
    std::uint64_t batch_ = 0;
    bool ending_ = false;
    std::size_t helpers_;
    std::vector<std::thread> threads_;
};

} // namespace sys::testing
