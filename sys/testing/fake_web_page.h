// A web opener that records every address it is asked to open, in order.
#pragma once

#include "sys/services/web_page.h"

#include <string>
#include <vector>

namespace sys::testing {

class FakeWebOps final : public WebOps {
  public:
    struct Call {
        base::NativeWindow owner = 0;
        std::string address;
    };
    std::vector<Call> calls;

    void openAddress(base::NativeWindow owner, std::string_view address) override {
        calls.push_back({owner, std::string(address)});
    }
};

} // namespace sys::testing
