#include "sys/testing/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

// Every task runs exactly once, batch after batch on the same threads, and
// run returns only after the last of them.
TEST(Threads, RunsEveryTaskOnceAndWaitsForAll) {
    for (const std::size_t helpers : {std::size_t{0}, std::size_t{1}, std::size_t{5}}) {
        sys::testing::Threads threads(helpers);
        for (const std::size_t count :
             {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{257}}) {
            std::vector<std::atomic<int>> ran(count);
            threads.run(count, [&](std::size_t i) { ran[i].fetch_add(1); });
            for (std::size_t i = 0; i < count; ++i)
                EXPECT_EQ(ran[i].load(), 1) << helpers << " helpers, task " << i << " of " << count;
        }
    }
}

// A task's failure reaches the caller once the others have ended, and the
// pool takes the next batch.
TEST(Threads, ThrowsTheLowestFailureAfterTheRest) {
    sys::testing::Threads threads(3);
    std::atomic<int> ran{0};
    try {
        threads.run(64, [&](std::size_t i) {
            ran.fetch_add(1);
            if (i == 40 || i == 9)
                throw std::runtime_error(std::to_string(i));
        });
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "9");
    }
    EXPECT_EQ(ran.load(), 64);
    std::atomic<int> again{0};
    threads.run(10, [&](std::size_t) { again.fetch_add(1); });
    EXPECT_EQ(again.load(), 10);
}

} // namespace
