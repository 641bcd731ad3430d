// Files the program is asked to open from outside (its command line, or a
// second start handing its files over), offered once the program is idle:
// at start-up once the main window shows, later once no box, dialog or
// modal window is up. One hand-over at a time, in the order they came; the
// same files handed over again before they are offered are offered once.
#pragma once

#include "sys/forms/forms.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace app {

class HandOverQueue {
  public:
    using Offer = std::function<void(const std::vector<std::string>& paths)>;

    // offer is what becomes of each hand-over when its turn comes.
    HandOverQueue(sys::forms::Forms& forms, Offer offer);
    HandOverQueue(const HandOverQueue&) = delete;
    HandOverQueue& operator=(const HandOverQueue&) = delete;

    void open(std::vector<std::string> paths);

  private:
    sys::forms::Forms& forms_;
    Offer offer_;
    std::deque<std::vector<std::string>> handedOver_; // waiting to be offered, oldest first
};

} // namespace app
