/*
 * Queues lists of paths and schedules one idle callback for each list it accepts, so a callback
 * finds an entry waiting at the front.
 */
#include "app/hand_over_queue.h"

#include "sys/services/text.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

// Windows' file names are the same whatever the case of their letters.
bool SameFiles(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Order counts: {a, b} and {b, a} are two different hand-overs.
    return std::ranges::equal(a, b, sys::SameName);
}

} // namespace

HandOverQueue::HandOverQueue(sys::forms::Forms& forms, Offer offer)
    : forms_(forms), offer_(std::move(offer)) {}

void HandOverQueue::open(std::vector<std::string> paths) {
    if (paths.empty())
        return;
    for (const auto& waiting : handedOver_)
        if (SameFiles(waiting, paths))
            return;
    handedOver_.push_back(std::move(paths));
    forms_.whenIdle([this] {
        // Taken off before the offer runs, so the same files arriving meanwhile are queued again.
        const std::vector<std::string> next = std::move(handedOver_.front());
        handedOver_.pop_front();
        offer_(next);
    });
}

} // namespace app
