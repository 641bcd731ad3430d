// A key only T can make: a member that takes a Badge<T> can be called by T
// alone, a narrower door than making T a friend of every private name.
#pragma once

namespace sys::forms {

template <class T> class Badge {
    friend T;
    constexpr Badge() = default;
};

} // namespace sys::forms
