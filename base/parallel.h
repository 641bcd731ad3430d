// Work split into independent tasks, run side by side where the machine has
// the processors for it. The picture loops use it; the platform supplies the
// threads (sys/win32's pool in the program, std::thread natively in tests).
//
// What a task computes must never depend on how many run at once: callers
// split their work by its size alone and combine the tasks' results in the
// order of their indices, so that a picture gives the same bytes on one
// processor and on sixteen.
#pragma once

#include <cstddef>
#include <functional>

namespace base {

class Parallel {
  public:
    virtual ~Parallel() = default;

    // Runs task(0) ... task(count - 1), in any order and on any of its
    // threads, the caller's among them, and returns once every one has
    // returned. One thread calls run at a time, and a task may not call it. When tasks throw, run
    // throws the exception of the lowest index among them, after the others ended.
    virtual void run(std::size_t count, const std::function<void(std::size_t)>& task) = 0;
};

// Every task in turn on the calling thread.
class OneThread final : public Parallel {
  public:
    void run(std::size_t count, const std::function<void(std::size_t)>& task) override {
        for (std::size_t i = 0; i < count; ++i)
            task(i);
    }
};

// The tasks that split `total` items into pieces of `piece` (the last one
// shorter): how many there are, and where piece `index` begins and ends.
inline std::size_t PieceCount(std::size_t total, std::size_t piece) {
    return piece == 0 ? 0 : (total + piece - 1) / piece;
}
inline std::size_t PieceBegin(std::size_t index, std::size_t piece) {
    return index * piece;
}
inline std::size_t PieceEnd(std::size_t index, std::size_t piece, std::size_t total) {
    return index * piece + piece < total ? index * piece + piece : total;
}

} // namespace base
